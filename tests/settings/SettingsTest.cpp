#include "SettingsTest.h"

#include <QDir>
#include <QFile>

#include "platform/sys/Profile.h"
#include "signon/globals.h"

void SettingsTest::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    startDir_ = QDir::currentPath();
    globals().ls_dir = programDir.path();
    QDir::setCurrent(programDir.path());
}

void SettingsTest::TearDown() {
    if (!startDir_.isEmpty())
        QDir::setCurrent(startDir_);
    SessionTest::TearDown();
}

QString SettingsTest::iniPath() const {
    return programDir.filePath(QStringLiteral("pb.ini"));
}

void SettingsTest::writeIni(const QByteArray& text) {
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QString SettingsTest::setting(const QString& key) const {
    return platform::profileString(iniPath(), QStringLiteral("other"), key,
                                   QStringLiteral("<none>"));
}
