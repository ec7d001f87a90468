#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "SessionTest.h"
#include "support/window/ListMouse.h"

namespace platform {
class DataWindowControl;
class Window;
}  // namespace platform

namespace testsupport {

// The session a window test runs in: the operator 李四 signed on and the program directory
// (ls_dir) a temporary folder for its pb.ini; with writers of the shop's base rows and the
// operator's mouse on lists.
class ShopSession : public SessionTest {
  protected:
    // A part as pjb holds it; a null QVariant leaves its column empty.
    struct Part {
        QString xlh;
        QString pjmc;
        QString pp;
        QString gg;
        QString dj;
        QString in_price;
        int sl = 0;
        QString gys;
        QString lx;
        QVariant dhj = {};
        QString pxq = QStringLiteral("三年");
        QVariant cs2 = {};
        QVariant jkl = {};
    };

    // A line of a stored configuration as tjpz holds it.
    struct ConfigurationLine {
        QString pjmc;
        QString pp;
        QString gg;
        QString dj;
        int sl = 1;
        QString je;
        QString xgsj;
        QString gys;
        QString in_price;
        QString xlh;
    };

    void SetUp() override;

    void writeIni(const QByteArray& text);

    // The categories 01 "CPU" and 02 "内存".
    void insertCategories();
    // Four parts of those categories: CPU 100001 英特尔 i5-12400F (5 in stock), 100002 AMD
    // R5 5600 (-1), 100003 英特尔 i7-12700 (2); 内存 100004 金士顿 DDR4 16G (10); each with its
    // supplier and its sale, purchase and transfer price.
    static QList<Part> twoCategoryParts();
    void insertParts(const QList<Part>& parts);
    // The company name as xxb keeps it (bm 3003).
    void insertCompanyName(const QString& name);
    void insertSupplier(const QString& name);
    // Stores `lines` as the configuration `xm` under the number 231201090000, each line with
    // the warranty `pxq`.
    void insertConfiguration(const QString& xm, const QString& pxq,
                             const QList<ConfigurationLine>& lines);

    // A window of class W, opened as the frame opens it and shown as the active window.
    template <typename W>
    static W* openWindow() {
        auto* window = new W;
        show(window);
        return window;
    }
    static void show(platform::Window* window);

    // The operator's presses on `list` (row: testsupport::headingRow, belowLastRow or a row).
    static void click(platform::DataWindowControl* list, int row, const char* column = "pjmc");
    static void doubleClick(platform::DataWindowControl* list, int row,
                            const char* column = "pjmc");
    static void rightClick(platform::DataWindowControl* list, int row, const char* column = "pjmc");

    // The texts of the message boxes shown so far, in order.
    QStringList messageTexts() const;

    QTemporaryDir programDir;
};

}  // namespace testsupport
