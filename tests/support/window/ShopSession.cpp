#include "support/window/ShopSession.h"

#include <QApplication>
#include <QFile>

#include "platform/ui/Window.h"
#include "signon/globals.h"

namespace testsupport {

void ShopSession::SetUp() {
    SessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    globals().ls_dir = programDir.path();
    globals().g_operater = QStringLiteral("李四");
}

void ShopSession::writeIni(const QByteArray& text) {
    QFile file(programDir.filePath(QStringLiteral("pb.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

void ShopSession::insertCategories() {
    for (const QVariantList& category :
         {QVariantList{"01", 2, "CPU"}, QVariantList{"02", 2, "内存"}})
        run(QStringLiteral("INSERT INTO lxb (id, y_code, yp_name) VALUES (?, ?, ?)"), category);
}

QList<ShopSession::Part> ShopSession::twoCategoryParts() {
    return {
        {"100001", "CPU", "英特尔", "i5-12400F", "1099.00", "900.00", 5, "英特尔代理", "CPU",
         "1000.00"},
        {"100002", "CPU", "AMD", "R5 5600", "899.00", "700.00", -1, "AMD代理", "CPU", "800.00"},
        {"100003", "CPU", "英特尔", "i7-12700", "2099.00", "1800.00", 2, "英特尔代理", "CPU",
         "1950.00"},
        {"100004", "内存", "金士顿", "DDR4 16G", "399.00", "320.00", 10, "金士顿代理", "内存",
         "350.00"},
    };
}

void ShopSession::insertParts(const QList<Part>& parts) {
    for (const Part& p : parts)
        run(QStringLiteral("INSERT INTO pjb (xlh, pjmc, pp, gg, dj, in_price, sl, pxq, gys, cs2, "
                           "dhj, jkl, lx) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {p.xlh, p.pjmc, p.pp, p.gg, p.dj, p.in_price, p.sl, p.pxq, p.gys, p.cs2, p.dhj, p.jkl,
             p.lx});
}

void ShopSession::insertCompanyName(const QString& name) {
    run(QStringLiteral("INSERT INTO xxb (bm, xx) VALUES ('3003', ?)"), {name});
}

void ShopSession::insertSupplier(const QString& name) {
    run(QStringLiteral("INSERT INTO gys (gsmc) VALUES (?)"), {name});
}

void ShopSession::insertConfiguration(const QString& xm, const QString& pxq,
                                      const QList<ConfigurationLine>& lines) {
    for (const ConfigurationLine& l : lines)
        run(QStringLiteral("INSERT INTO tjpz (zjh, pjmc, pp, gg, dj, sl, je, pxq, xgsj, gys, "
                           "in_price, xm, xlh) "
                           "VALUES ('231201090000', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {l.pjmc, l.pp, l.gg, l.dj, l.sl, l.je, pxq, l.xgsj, l.gys, l.in_price, xm, l.xlh});
}

void ShopSession::show(platform::Window* window) {
    window->runOpen();
    window->show();
    QApplication::setActiveWindow(window);
}

void ShopSession::click(platform::DataWindowControl* list, int row, const char* column) {
    testsupport::click(*list, row, column);
}

void ShopSession::doubleClick(platform::DataWindowControl* list, int row, const char* column) {
    testsupport::doubleClick(*list, row, column);
}

void ShopSession::rightClick(platform::DataWindowControl* list, int row, const char* column) {
    testsupport::rightClick(*list, row, column);
}

QStringList ShopSession::messageTexts() const {
    QStringList texts;
    for (const MessageBoxCall& box : host.messageBoxes())
        texts.append(box.text);
    return texts;
}

}  // namespace testsupport
