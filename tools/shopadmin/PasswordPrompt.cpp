#include "PasswordPrompt.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace shopadmin {

namespace {

bool readLine(QString& line) {
    std::string text;
    if (!std::getline(std::cin, text)) {
        return false;
    }
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    line = QString::fromStdString(text);
    return true;
}

// One entry typed without echo; the terminal's settings are restored afterwards. The echo goes
// off before the prompt shows, so nothing typed after the prompt is ever echoed.
bool readHidden(const QString& prompt, QTextStream& err, QString& line) {
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    err << prompt;
    err.flush();
    const bool ok = readLine(line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    err << "\n";
    err.flush();
    return ok;
}

}  // namespace

bool PasswordPrompt::readNew(const QString& prompt, QTextStream& err, QString& password,
                             QString& error) {
    if (!readOnce(prompt, err, password, error)) {
        return false;
    }
    if (!isatty(STDIN_FILENO)) {
        return true;
    }
    QString again;
    if (!readHidden(QStringLiteral("Repeat the new password: "), err, again)) {
        error = QStringLiteral("no password was entered");
        return false;
    }
    if (password != again) {
        error = QStringLiteral("the two entries differ");
        return false;
    }
    return true;
}

bool PasswordPrompt::readOnce(const QString& prompt, QTextStream& err, QString& password,
                              QString& error) {
    const bool ok = isatty(STDIN_FILENO) ? readHidden(prompt, err, password) : readLine(password);
    if (!ok) {
        error = QStringLiteral("no password was given on standard input");
    }
    return ok;
}

}  // namespace shopadmin
