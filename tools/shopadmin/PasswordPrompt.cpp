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

// One entry typed without echo; the terminal's settings are restored afterwards.
bool readHidden(const QString& prompt, QTextStream& err, QString& line) {
    err << prompt;
    err.flush();
    termios saved{};
    const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    }
    const bool ok = readLine(line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    }
    err << "\n";
    err.flush();
    return ok;
}

}  // namespace

bool PasswordPrompt::read(const QString& code, QTextStream& err, QString& password,
                          QString& error) {
    if (!isatty(STDIN_FILENO)) {
        if (!readLine(password)) {
            error = QStringLiteral("no password on stdin");
            return false;
        }
        return true;
    }
    QString again;
    if (!readHidden(QStringLiteral("New password for operator %1: ").arg(code), err, password) ||
        !readHidden(QStringLiteral("Repeat the new password: "), err, again)) {
        error = QStringLiteral("no password was entered");
        return false;
    }
    if (password != again) {
        error = QStringLiteral("the two entries differ");
        return false;
    }
    return true;
}

}  // namespace shopadmin
