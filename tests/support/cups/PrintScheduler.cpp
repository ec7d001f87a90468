#include "support/cups/PrintScheduler.h"

#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace testsupport {

namespace {

const QString queue = QStringLiteral("pdf");
const QString backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");

QString tool(const QString& name) {
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"), QStringLiteral("/sbin")});
}

// Where cups-pdf writes the jobs of this process's user: its "Out" setting, ${HOME}/PDF unless
// its configuration says otherwise.
QString pdfOutputFolder() {
    QString out = QStringLiteral("${HOME}/PDF");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        static const QRegularExpression setting(QStringLiteral("^\\s*Out\\s+(\\S.*)$"),
                                                QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = setting.match(QString::fromUtf8(conf.readAll()));
        if (match.hasMatch())
            out = match.captured(1).trimmed();
    }
    const passwd* user = getpwuid(geteuid());
    return out.replace(QStringLiteral("${HOME}"),
                       QString::fromLocal8Bit(user ? user->pw_dir : "/root"));
}

}  // namespace

PrintScheduler::PrintScheduler() {
    if (geteuid() != 0) {
        unavailable_ = QStringLiteral("cupsd and its cups-pdf backend need root");
        return;
    }
    for (const QString& name : {QStringLiteral("cupsd"), QStringLiteral("lpadmin")}) {
        if (tool(name).isEmpty()) {
            unavailable_ = name + QStringLiteral(" is not installed (packages cups, cups-client)");
            return;
        }
    }
    if (!QFileInfo::exists(backend) || !QFileInfo::exists(ppd)) {
        unavailable_ = QStringLiteral("cups-pdf is not installed");
        return;
    }
    if (!folder_.isValid()) {
        unavailable_ = QStringLiteral("no temporary folder for cupsd");
        return;
    }
    // The filters run as lp and read the spooled files below this folder.
    QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
    socket_ = folder_.filePath(QStringLiteral("cups.sock"));
    cupsSetServer(socket_.toLocal8Bit().constData());
    qputenv("CUPS_SERVER", socket_.toLocal8Bit());
    pdfFolder_ = pdfOutputFolder();
    writeConfiguration();
    if (!start()) {
        unavailable_ = QStringLiteral("cupsd did not start: ") +
                       QString::fromLocal8Bit(cupsd_.readAllStandardError()) +
                       QStringLiteral(" (see ") + folder_.filePath(QStringLiteral("error_log")) +
                       QStringLiteral(")");
        folder_.setAutoRemove(false);
        return;
    }
    if (!addQueue())
        stop();
}

PrintScheduler::~PrintScheduler() {
    stop();
    for (const QString& file : writtenPdfs())
        QFile::remove(file);
    cupsSetServer(nullptr);
    qunsetenv("CUPS_SERVER");
}

void PrintScheduler::writeConfiguration() {
    const QString root = folder_.path();
    for (const char* folder : {"spool/tmp", "cache", "state"})
        QDir(root).mkpath(QString::fromLatin1(folder));
    QFile files(folder_.filePath(QStringLiteral("cups-files.conf")));
    files.open(QIODevice::WriteOnly);
    files.write(QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                               "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/error_log\n"
                               "AccessLog %1/access_log\nPageLog %1/page_log\n"
                               "Printcap %1/printcap\n"
                               "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                               "User lp\nGroup lp\nSystemGroup root\n")
                    .arg(root)
                    .toLocal8Bit());
    QFile conf(folder_.filePath(QStringLiteral("cupsd.conf")));
    conf.open(QIODevice::WriteOnly);
    conf.write(QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing Off\n"
                              "DefaultAuthType None\n"
                              "<Policy default>\n<Limit All>\nOrder allow,deny\nAllow all\n"
                              "</Limit>\n</Policy>\n")
                   .arg(socket_)
                   .toLocal8Bit());
}

bool PrintScheduler::start() {
    cupsd_.start(
        tool(QStringLiteral("cupsd")),
        {QStringLiteral("-f"), QStringLiteral("-c"), folder_.filePath(QStringLiteral("cupsd.conf")),
         QStringLiteral("-s"), folder_.filePath(QStringLiteral("cups-files.conf"))});
    if (!cupsd_.waitForStarted(10000))
        return false;
    QElapsedTimer waited;
    waited.start();
    while (!answers()) {
        if (cupsd_.waitForFinished(50) || waited.elapsed() > 15000)
            return false;
    }
    return true;
}

void PrintScheduler::stop() {
    if (cupsd_.state() == QProcess::NotRunning)
        return;
    cupsd_.terminate();
    if (!cupsd_.waitForFinished(10000)) {
        cupsd_.kill();
        cupsd_.waitForFinished(5000);
    }
}

bool PrintScheduler::answers() const {
    http_t* http = httpConnect2(socket_.toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 1000, nullptr);
    if (http == nullptr)
        return false;
    httpClose(http);
    return true;
}

bool PrintScheduler::addQueue() {
    unavailable_ = run(QStringLiteral("lpadmin"),
                       {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                        QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd});
    if (unavailable_.isEmpty())
        unavailable_ = run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue});
    if (!unavailable_.isEmpty())
        unavailable_.prepend(QStringLiteral("the cups-pdf queue could not be set up: "));
    return unavailable_.isEmpty();
}

QString PrintScheduler::run(const QString& name, const QStringList& arguments) const {
    QProcess process;
    process.start(tool(name), arguments);
    if (!process.waitForFinished(15000))
        return name + QStringLiteral(" did not finish");
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    const QString error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return error.isEmpty() ? name + QStringLiteral(" failed") : error;
}

QList<PrintScheduler::Job> PrintScheduler::jobs() const {
    QList<Job> found;
    http_t* http = httpConnect2(socket_.toLocal8Bit().constData(), 0, nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (http == nullptr)
        return found;
    cups_job_t* list = nullptr;
    const int count = cupsGetJobs2(http, &list, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i)
        found.append(
            {list[i].id, QString::fromUtf8(list[i].title), list[i].state == IPP_JSTATE_COMPLETED});
    cupsFreeJobs(count, list);
    httpClose(http);
    return found;
}

bool PrintScheduler::waitUntilCompleted(int job, int seconds) const {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < seconds * 1000) {
        for (const Job& known : jobs()) {
            if (known.id == job && known.completed)
                return true;
        }
        QThread::msleep(100);
    }
    return false;
}

QStringList PrintScheduler::writtenPdfs() const {
    QStringList files;
    const QFileInfoList found =
        QDir(pdfFolder_).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : found) {
        if (file.lastModified() >= created_)
            files.append(file.absoluteFilePath());
    }
    return files;
}

}  // namespace testsupport
