#include <QApplication>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

#include "SessionTest.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/sys/Password.h"
#include "platform/text/TextPrinters.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/StaticText.h"
#include "platform/ui/Tab.h"
#include "platform/ui/WindowRegistry.h"
#include "signon/globals.h"
#include "support/db/CommitFailure.h"
#include "tableio/DbaseFile.h"
#include "tableio/TableTransferWindows.h"
#include "tableio/w_drdc.h"

namespace {

class TransferWindow : public testsupport::SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registerTableTransferWindows();
        const QString part = QStringLiteral(
            "INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, jkl, sl, jksj, pxq, gys, lx, dhj) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2024/01/02', '三年', ?, ?, ?)");
        run(part, {"100001", "CPU", "Intel", "i5-12400F", "1099.00", "900.00", 10, 8, "英特尔代理",
                   "CPU", "950.00"});
        run(part, {"100002", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", 5, -1, "金士顿代理",
                   "内存", QVariant()});
        run(part, {"100003", "硬盘", "西部数据", "1T", "499.50", "400.00", 0, 0, QVariant(), "硬盘",
                   "420.00"});
    }

    w_drdc* openWindow(const char* name = "w_drdc") {
        auto* w =
            qobject_cast<w_drdc*>(platform::WindowRegistry::create(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        w->runOpen();
        w->show();
        return w;
    }

    QString file(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }

    QByteArray bytesOf(const QString& path) const {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    void writeFile(const QString& path, const QByteArray& bytes) const {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    QList<QVariantList> parts() {
        QList<QVariantList> rows;
        platform::Transaction& sqlca = globals().sqlca;
        EXPECT_EQ(sqlca.select(QStringLiteral("SELECT xlh, pjmc, pp, gg, dj, in_price, jkl, sl, "
                                              "jksj, pxq, jk, cs1, cs2, bz, gys, lx, dhj "
                                              "FROM pjb ORDER BY xlh"),
                               {}, rows),
                  0)
            << testsupport::describe(sqlca);
        sqlca.commit();
        return rows;
    }

    void exportTo(w_drdc* w, const QString& path) {
        host.answerFileDialog(path);
        w->cb_1->click();
    }

    void importFrom(w_drdc* w, const QString& path) {
        host.answerFileDialog(path);
        w->cb_3->click();
    }

    const testsupport::MessageBoxCall& lastBox() const { return host.messageBoxes().last(); }

    QTemporaryDir folder;
};

TEST_P(TransferWindow, OpeningRetrievesBothListsAndCountsThem) {
    w_drdc* w = openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("配件数据导入导出"));
    EXPECT_EQ(w->st_2->text(), QStringLiteral("共3条数据"));
    EXPECT_EQ(w->st_1->text(), QStringLiteral("共3条数据"));
    w->cb_2->click();
    EXPECT_TRUE(w->isClosed()) << "nothing changed: no question";
    EXPECT_TRUE(host.messageBoxes().isEmpty());
}

// Export, empty the table's rows, import the file and save: the table holds what it held.
TEST_P(TransferWindow, ExportedFilesRefillTheTableUnchanged) {
    const QList<QVariantList> before = parts();
    for (const char* name : {"parts.dbf", "parts.txt"}) {
        w_drdc* w = openWindow();
        exportTo(w, file(name));
        EXPECT_EQ(lastBox().text, QStringLiteral("文件保存成功!")) << name;
        w->cb_5->click();
        EXPECT_EQ(w->st_1->text(), QStringLiteral("共0条数据"));
        importFrom(w, file(name));
        EXPECT_EQ(lastBox().text, QStringLiteral("用户导入成功!共3条数据。")) << name;
        EXPECT_EQ(w->st_1->text(), QStringLiteral("共3条数据"));
        w->cb_4->click();
        EXPECT_EQ(lastBox().text, QStringLiteral("数据保存成功!")) << name;
        EXPECT_EQ(parts(), before) << name;
        w->cb_2->click();
        EXPECT_TRUE(w->isClosed()) << "saved: no question";
    }
}

TEST_P(TransferWindow, PartsFilesCarryAnEmptyFirstField) {
    w_drdc* w = openWindow();
    exportTo(w, file("parts.dbf"));
    tableio::DbaseFile dbf;
    ASSERT_EQ(dbf.read(file("parts.dbf")), tableio::DbaseFile::Status::Ok);
    ASSERT_EQ(dbf.fields.size(), 18);
    ASSERT_EQ(dbf.records.size(), 3);
    EXPECT_TRUE(dbf.records[0][0].isEmpty());
    EXPECT_EQ(dbf.records[0][1], QByteArray("100001"));

    exportTo(w, file("parts.txt"));
    const QList<QByteArray> lines = bytesOf(file("parts.txt")).split('\n');
    ASSERT_EQ(lines.size(), 5) << "headings, three rows, end of the last line";
    EXPECT_TRUE(lines[0].startsWith("compute_0001\t\xCF\xB5\xC1\xD0\xBA\xC5\t"))
        << "a column without heading goes by its name; 系列号 in GBK";
    EXPECT_EQ(lines[1].split('\t').size(), 18);
    EXPECT_TRUE(lines[1].startsWith("\t100001\tCPU\tIntel\ti5-12400F\t1099.00\t"));
}

TEST_P(TransferWindow, ExportChoosesTheFormatByTheFileName) {
    w_drdc* w = openWindow();
    exportTo(w, file("list.dbf.txt"));
    EXPECT_EQ(quint8(bytesOf(file("list.dbf.txt")).left(1).at(0)), 0x03) << "dBASE tested first";
    exportTo(w, file("book.xls"));
    EXPECT_EQ(lastBox().text, QStringLiteral("文件保存成功!"));
    EXPECT_TRUE(bytesOf(file("book.xls")).startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        << "an Excel 5 workbook in a compound document";
    exportTo(w, file("nameless"));
    EXPECT_EQ(lastBox().text, QStringLiteral("文件保存成功!"));
    EXPECT_TRUE(QFile::exists(file("nameless.dbf"))) << "the dialog's default extension";

    const qsizetype shown = host.messageBoxes().size();
    exportTo(w, file("LIST.DBF"));
    EXPECT_FALSE(QFile::exists(file("LIST.DBF")));
    EXPECT_EQ(lastBox().text, QStringLiteral("取消文件保存!"));
    EXPECT_EQ(lastBox().title, QStringLiteral("提示"));
    exportTo(w, QString());
    EXPECT_EQ(host.messageBoxes().size(), shown + 1) << "a cancelled dialog says nothing";
    exportTo(w, folder.filePath(QStringLiteral("no/such/folder/x.txt")));
    EXPECT_EQ(lastBox().text, QStringLiteral("文件保存失败!"));
}

TEST_P(TransferWindow, BadImportFilesAreToldAndAddNothing) {
    writeFile(file("empty.txt"), {});
    writeFile(file("rows.csv"), "100009\tCPU\r\n");
    writeFile(file("garbage.dbf"), "this is no table at all, only text");
    writeFile(file("long.txt"), "\t100009\t" + QByteArray(17, 'x') + "\r\n");
    writeFile(file("price.txt"), "\t100009\tCPU\tIntel\ti3\tcheap\r\n");
    writeFile(file("shifted.txt"), "100009\tCPU\tIntel\ti3\t99.00\r\n");
    writeFile(file("binary.txt"), QByteArray("\t1\0\0", 4));
    writeFile(file("huge price.txt"), "\t100009\tCPU\tIntel\ti3\t99999999999999999\r\n");
    writeFile(file("extra field.txt"),
              "\t100009\tCPU\tIntel\ti3\t1.00" + QByteArray(13, '\t') + "\tmore\r\n");
    for (const char* foreign : {"memo.dbf", "parts_cp850.dbf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TABLEIO_FIXTURES "/") + QString::fromLatin1(foreign),
                                file(foreign)));
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"empty.txt", " 空文件！"},
        {"rows.csv", " 非TXT文件！"},
        {"garbage.dbf", " 不是标准的DBF3文件！"},
        {"long.txt", " 无效输入！第1行第3列（配件名称）的值不能导入。"},
        {"price.txt", " 无效输入！第1行第6列（单价）的值不能导入。"},
        {"shifted.txt", " 无效输入！第1行第1列的值不能导入。"},
        {"binary.txt", " 非TXT文件！"},
        {"huge price.txt", " 无效输入！第1行第6列（单价）的值不能导入。"},
        {"extra field.txt", " 无效输入！"},
        {"missing.txt", " 不能打开文件！"},
        {"memo.dbf", " 不是标准的DBF3文件！备注字段BZ的内容不在此文件中，不能导入。"},
        {"parts_cp850.dbf", " 无效输入！第1行的字段PJMC有GBK不能保存的字符。"},
    };
    w_drdc* w = openWindow();
    for (const Case& c : cases) {
        importFrom(w, file(c.file));
        EXPECT_EQ(lastBox().text, QStringLiteral("用户导入出错!") + QString::fromUtf8(c.reason))
            << c.file;
        EXPECT_EQ(lastBox().icon, platform::Icon::StopSign) << c.file;
        EXPECT_EQ(w->dw_2->rowCount(), 3) << c.file;
        EXPECT_EQ(w->st_1->text(), QStringLiteral("共3条数据")) << c.file;
    }
    EXPECT_EQ(w->dw_2->modifiedCount(), 0);
    w->cb_2->click();
    EXPECT_TRUE(w->isClosed());
}

TEST_P(TransferWindow, ImportOfHeadingsOnlyFindsNoRowsAndCancelIsTold) {
    w_drdc* w = openWindow();
    exportTo(w, file("all.txt"));
    const QByteArray headings = bytesOf(file("all.txt")).split('\n').first() + '\n';
    writeFile(file("headings.txt"), headings);
    importFrom(w, file("headings.txt"));
    EXPECT_EQ(lastBox().text, QStringLiteral("用户导入出错! 没有行！"));
    w->cb_5->click();
    importFrom(w, QString());
    EXPECT_EQ(lastBox().text, QStringLiteral("用户取消导入!"));
    EXPECT_EQ(lastBox().icon, platform::Icon::Information);
    EXPECT_EQ(w->st_1->text(), QStringLiteral("共0条数据"));
}

TEST_P(TransferWindow, ImportAddsToTheRowsAndDuplicateKeysFailTheSaveUntilCorrected) {
    w_drdc* w = openWindow();
    exportTo(w, file("parts.txt"));
    importFrom(w, file("parts.txt"));
    EXPECT_EQ(w->st_1->text(), QStringLiteral("共6条数据"));
    w->cb_4->click();
    EXPECT_EQ(lastBox().title, QStringLiteral("错误"));
    EXPECT_EQ(lastBox().text, QStringLiteral("数据保存出错,请查明是否主键重复!"));
    EXPECT_EQ(lastBox().icon, platform::Icon::StopSign);
    EXPECT_EQ(parts().size(), 3);
    EXPECT_EQ(w->dw_2->modifiedCount(), 3) << "the imported rows stay new";

    for (int row = 1; row <= 3; ++row)
        w->dw_2->deleteRow(1);
    w->cb_4->click();
    EXPECT_EQ(lastBox().text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(parts().size(), 3);
}

// A COMMIT refused by the database (a full disk, a read-only file) is told with its reason.
TEST_P(TransferWindow, ACommitThatFailsIsToldWithTheDatabasesReason) {
    w_drdc* w = openWindow();
    exportTo(w, file("parts.txt"));
    importFrom(w, file("parts.txt"));
    ASSERT_EQ(w->dw_2->rowCount(), 6);
    for (int row = 4; row <= 6; ++row)
        w->dw_2->setItem(row, QStringLiteral("xlh"), QStringLiteral("90000%1").arg(row));
    testsupport::failNextCommit(globals().sqlca);
    w->cb_4->click();
    const QString failure = QStringLiteral("数据保存出错,请查明是否主键重复!\n");
    EXPECT_EQ(lastBox().title, QStringLiteral("错误"));
    EXPECT_TRUE(lastBox().text.startsWith(failure)) << lastBox().text.toStdString();
    EXPECT_TRUE(lastBox().text.contains(QStringLiteral("foreign key"), Qt::CaseInsensitive))
        << lastBox().text.toStdString();
    EXPECT_EQ(parts().size(), 3);
}

TEST_P(TransferWindow, ExitAsksWhenTheImportListHoldsChanges) {
    const QList<QVariantList> before = parts();
    struct Case {
        int answer;
        bool closed;
        qsizetype rowsAfter;
    };
    for (const Case c : {Case{3, false, 3}, Case{2, true, 3}, Case{1, true, 0}}) {
        w_drdc* w = openWindow();
        w->cb_5->click();
        host.clearMessageBoxes();
        host.answer(c.answer);
        w->cb_2->click();
        ASSERT_FALSE(host.messageBoxes().isEmpty());
        const testsupport::MessageBoxCall& question = host.messageBoxes().first();
        EXPECT_EQ(question.title, QStringLiteral("退出"));
        EXPECT_EQ(question.text, QStringLiteral("数据未保存！是否存盘?"));
        EXPECT_EQ(question.icon, platform::Icon::Question);
        EXPECT_EQ(question.buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(question.defaultButton, 1);
        EXPECT_EQ(w->isClosed(), c.closed) << c.answer;
        EXPECT_EQ(parts().size(), c.rowsAfter) << c.answer;
        if (!c.closed)
            w->close();
        testsupport::deleteClosedWindows();
    }
}

TEST_P(TransferWindow, SalesLinesComeBackWithoutTheirTax) {
    run(QStringLiteral("INSERT INTO khb (zjh, xgsj, pjmc, dj, sl, je, xm, rq, cje, sje, xljl) "
                       "VALUES ('240101080000', '2024/01/01 08:00:00 00', 'CPU', 1099, 1, 1099, "
                       "'张三', '2024/01/01', 1099, 62.21, ?)"),
        {QStringLiteral("换风扇")});
    w_drdc* w = openWindow("w_drdc_khpz");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("客户数据导入导出"));
    exportTo(w, file("sales.dbf"));
    w->cb_5->click();
    importFrom(w, file("sales.dbf"));
    w->cb_4->click();
    EXPECT_EQ(lastBox().text, QStringLiteral("数据保存成功!"));
    EXPECT_EQ(value(QStringLiteral("SELECT xljl FROM khb")), QVariant(QStringLiteral("换风扇")));
    EXPECT_TRUE(value(QStringLiteral("SELECT sje FROM khb")).isNull());
}

TEST_P(TransferWindow, EveryInstanceOpensOnItsTable) {
    struct Case {
        const char* name;
        const char* title;
        const char* count;
    };
    const Case cases[] = {
        {"w_drdc", "配件数据导入导出", "共3条数据"},
        {"w_drdc_khpz", "客户数据导入导出", "共0条数据"},
        {"w_drdc_gys", "供应商数据导入导出", "共0条数据"},
        {"w_drdc_czr", "数据导入导出", "共0条数据"},
        {"w_drdc_jksj", "进库数据导入导出", "共0条数据"},
        {"w_drdc_xx", "配件明细表导入导出", "共0条数据"},
        {"w_drdc_tree", "树型结构表导入导出", "共0条数据"},
        {"w_drdc_tjpz", "推荐配置表导入导出", "共0条数据"},
        {"w_drdc_fyzb", "费用总表数据导入导出", "共0条数据"},
        {"w_drdc_pgb", "维修派工表导入导出", "共0条数据"},
        {"w_drdc_csb", "维修参数导入导出", "共0条数据"},
        {"w_drdc_pp", "数据导入导出", "共0条数据"},
        {"w_drdc_wx", "维修数据导入导出", "共0条数据"},
        {"w_drdc_wxb", "维修参数导入导出", "none"},
    };
    for (const Case& c : cases) {
        w_drdc* w = openWindow(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(w->st_2->text(), QString::fromUtf8(c.count)) << c.name;
        EXPECT_EQ(w->st_1->text(), QString::fromUtf8(c.count)) << c.name;
        w->close();
    }
}

TEST_P(TransferWindow, OperatorsTravelWithTheirStoredRightsCode) {
    run(
        QStringLiteral("INSERT INTO gzry (code, name, password, qx) VALUES ('0001', '王五', "
                       "'$argon2id$v=19$stored', '9')"));
    w_drdc* w = openWindow("w_drdc_czr");
    exportTo(w, file("ops.txt"));
    const QList<QByteArray> lines = bytesOf(file("ops.txt")).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[1], QByteArray("0001\t\xCD\xF5\xCE\xE5\t$argon2id$v=19$stored\t9\r"));
}

// A typed password is hashed when the import saves, an exported hash is kept; sign-on's check
// accepts both.
TEST_P(TransferWindow, ImportedOperatorsSignOnWithTypedAndExportedPasswords) {
    const QString exported = platform::hashPassword(QStringLiteral("pw2"));
    writeFile(file("ops.txt"),
              "0007\tzhang\tpw1\t1\r\n0008\tli\t" + exported.toLatin1() + "\t9\r\n");
    w_drdc* w = openWindow("w_drdc_czr");
    importFrom(w, file("ops.txt"));
    EXPECT_EQ(lastBox().text, QStringLiteral("用户导入成功!共2条数据。"));
    w->cb_4->click();
    EXPECT_EQ(lastBox().text, QStringLiteral("数据保存成功!"));
    QList<QVariantList> rows;
    platform::Transaction& sqlca = globals().sqlca;
    ASSERT_EQ(sqlca.select(QStringLiteral("SELECT code, password FROM gzry WHERE code IN "
                                          "('0007', '0008') ORDER BY code"),
                           {}, rows),
              0)
        << testsupport::describe(sqlca);
    sqlca.commit();
    ASSERT_EQ(rows.size(), 2);
    const QString typed = rows[0][1].toString();
    EXPECT_NE(typed, QStringLiteral("pw1")) << "no password is stored in clear";
    EXPECT_TRUE(platform::verifyPassword(typed, QStringLiteral("pw1")));
    EXPECT_EQ(rows[1][1].toString(), exported) << "a hash is not hashed again";
    EXPECT_TRUE(platform::verifyPassword(rows[1][1].toString(), QStringLiteral("pw2")));
}

// iconv wrote the operators file in GBK; its bytes of 魏巍 and 韦唯 are also valid UTF-8.
TEST_P(TransferWindow, GbkOperatorsFileImportsAsWritten) {
    w_drdc* w = openWindow("w_drdc_czr");
    importFrom(w, QStringLiteral(TABLEIO_FIXTURES "/operators_gbk.txt"));
    EXPECT_EQ(lastBox().text, QStringLiteral("用户导入成功!共2条数据。"));
    w->cb_4->click();
    EXPECT_EQ(lastBox().text, QStringLiteral("数据保存成功!"));
    QList<QVariantList> rows;
    platform::Transaction& sqlca = globals().sqlca;
    ASSERT_EQ(sqlca.select(QStringLiteral("SELECT code, name FROM gzry WHERE code IN "
                                          "('0101', '0102') ORDER BY code"),
                           {}, rows),
              0)
        << testsupport::describe(sqlca);
    sqlca.commit();
    EXPECT_EQ(rows, (QList<QVariantList>{{"0101", "魏巍"}, {"0102", "韦唯"}}));
}

TEST_P(TransferWindow, TheWindowBoundToNoTableRefusesFilesWithoutHarm) {
    w_drdc* w = openWindow("w_drdc_wxb");
    exportTo(w, file("none.txt"));
    EXPECT_EQ(lastBox().text, QStringLiteral("文件保存失败!"));
    EXPECT_FALSE(QFile::exists(file("none.txt")));
    w_drdc* parts = openWindow();
    exportTo(parts, file("parts.txt"));
    importFrom(w, file("parts.txt"));
    EXPECT_EQ(lastBox().text, QStringLiteral("用户导入出错! 非法参数！"));
    EXPECT_EQ(w->st_1->text(), QStringLiteral("共0条数据"));
    w->cb_5->click();
    w->cb_2->click();
    EXPECT_TRUE(w->isClosed());
}

// Enter after a page change presses nothing the operator did not choose: Qt would hand the
// focus to 删除旧记录, the import page's first button, and Enter would empty the list.
TEST_P(TransferWindow, ChangingThePageLeavesTheFocusOnTheTabBar) {
    const auto toImportPage = [](w_drdc* w) {
        QTabBar* bar = w->tab_1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    };
    const auto nextPage = [](w_drdc*) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    };
    struct Case {
        const char* way;
        std::function<void(w_drdc*)> change;
    };
    const Case cases[] = {
        {"export cancelled, then a click on the import tab", toImportPage},
        {"export cancelled, then Ctrl+Tab", nextPage},
        {"back to the page whose delete button had the focus",
         [&](w_drdc* w) {
             toImportPage(w);
             w->cb_5->setFocus(Qt::TabFocusReason);
             nextPage(w);
             nextPage(w);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        w_drdc* w = openWindow();
        QApplication::setActiveWindow(w);
        host.answerFileDialog(QString());
        QTest::mouseClick(w->cb_1, Qt::LeftButton);
        ASSERT_TRUE(w->cb_1->hasFocus());

        c.change(w);
        ASSERT_EQ(w->tab_1->currentWidget(), w->tabpage_2);
        for (int press = 0; press < 2; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        EXPECT_EQ(QApplication::focusWidget(), w->tab_1->tabBar());
        EXPECT_EQ(w->dw_2->rowCount(), 3);
        EXPECT_EQ(w->st_1->text(), QStringLiteral("共3条数据"));
        w->close();
        testsupport::deleteClosedWindows();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TransferWindow, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::engineName);

}  // namespace
