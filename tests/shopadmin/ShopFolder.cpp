#include "ShopFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "platform/sys/ConnectionSetting.h"
#include "platform/sys/Profile.h"

namespace shopadmin_test {

ShopFolder::ShopFolder(testsupport::Engine engine) : engine_(engine) {
    if (engine != testsupport::Engine::SQLite) {
        server_ = std::make_unique<testsupport::TestDatabase>(engine);
    }
}

QString ShopFolder::skipReason() const {
    return server_ ? server_->skipReason() : QString();
}

QString ShopFolder::error() const {
    if (!temporary_.isValid()) {
        return QStringLiteral("cannot make a temporary folder");
    }
    return server_ ? server_->error() : QString();
}

QString ShopFolder::path() const {
    return temporary_.filePath(QStringLiteral("shop"));
}

QString ShopFolder::file(const QString& name) const {
    return QDir(path()).filePath(name);
}

QStringList ShopFolder::targetOptions() const {
    if (!server_) {
        return {};
    }
    platform::Transaction settings;
    server_->configure(settings);
    if (engine_ == testsupport::Engine::PostgreSQLODBC) {
        return {"--odbc", "--dbparm", settings.DBParm};
    }
    return {"--pg-server",     settings.ServerName, "--pg-database",
            settings.Database, "--pg-user",         settings.LogID};
}

ToolRun ShopFolder::run(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(SHOPADMIN_PROGRAM), arguments);
    process.write(input);
    process.closeWriteChannel();
    ToolRun result;
    if (!process.waitForFinished(180000)) {
        result.err = QStringLiteral("shopadmin did not finish: ") + process.errorString();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

ToolRun ShopFolder::make(const QString& command, const QStringList& options) const {
    return run(QStringList{command, path()} + targetOptions() + options);
}

std::unique_ptr<platform::Transaction> ShopFolder::connect() const {
    auto sqlca = std::make_unique<platform::Transaction>();
    const QString ini = file(QStringLiteral("pb.ini"));
    const auto key = [&](const char* name) {
        return platform::profileString(ini, "database", name, QString());
    };
    sqlca->DBMS = key("dbms");
    sqlca->Database = key("database");
    sqlca->UserID = key("userid");
    sqlca->DBPass = key("dbpass");
    sqlca->LogID = key("logid");
    sqlca->LogPass = key("LogPassWord");
    sqlca->ServerName = key("servername");
    sqlca->DBParm = platform::connectionParameter(path());
    if (engine_ == testsupport::Engine::SQLite) {
        // The program runs in its folder; the test names the file from here.
        sqlca->Database = QDir(path()).filePath(sqlca->Database);
    }
    sqlca->connect();
    return sqlca;
}

std::unique_ptr<platform::Transaction> ShopFolder::connectDatabase() const {
    if (server_) {
        return server_->connect();
    }
    auto sqlca = std::make_unique<platform::Transaction>();
    sqlca->DBMS = QStringLiteral("SQLite");
    sqlca->Database = file(QStringLiteral("shop.db"));
    QDir().mkpath(path());
    QFile(sqlca->Database).open(QIODevice::Append);
    sqlca->connect();
    return sqlca;
}

QList<QVariantList> rowsOf(platform::Transaction& sqlca, const QString& sql,
                           const QVariantList& params) {
    QList<QVariantList> rows;
    EXPECT_EQ(sqlca.select(sql, params, rows), 0)
        << sql.toStdString() << ": " << testsupport::describe(sqlca);
    return rows;
}

}  // namespace shopadmin_test
