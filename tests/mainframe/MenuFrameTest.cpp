#include "MenuFrameTest.h"

#include <QApplication>
#include <QToolBar>
#include <QToolButton>

#include "mainframe/MainframeWindows.h"
#include "mainframe/w_main.h"
#include "platform/ui/FrameMenu.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Open.h"
#include "platform/ui/WindowRegistry.h"
#include "signon/MenuRights.h"
#include "signon/globals.h"

StandInWindow::StandInWindow(platform::WindowType type, const QString& title, bool refuseClose)
    : platform::Window(type), refuseClose_(refuseClose) {
    setWindowTitle(title);
}

int StandInWindow::closequery() {
    ++closequeries;
    return refuseClose_ ? 1 : 0;
}

void MenuFrameTest::SetUp() {
    SessionTest::SetUp();
    registerMainframeWindows();
}

void MenuFrameTest::TearDown() {
    for (const QString& name : registered)
        platform::WindowRegistry::remove(name);
    SessionTest::TearDown();
}

platform::MdiFrame* MenuFrameTest::openFrame(const QString& qx) {
    globals().g_qx = qx;
    frame = new w_main;
    platform::open(frame.data());
    return frame.data();
}

void MenuFrameTest::standIn(const QString& className, platform::WindowType type, bool refuseClose) {
    platform::registerWindow(className, [className, type, refuseClose] {
        return new StandInWindow(type, className + QStringLiteral("窗口"), refuseClose);
    });
    registered.append(className);
}

platform::Menu* MenuFrameTest::item(const QString& name) const {
    platform::Menu* menu = frameMenuInstance();
    return menu ? menu->findItem(name) : nullptr;
}

void MenuFrameTest::choose(const QString& name) const {
    item(name)->action()->trigger();
}

QToolButton* MenuFrameTest::button(const QString& name) const {
    return qobject_cast<QToolButton*>(
        frameMenu()->toolBar()->widgetForAction(item(name)->toolbarAction()));
}

platform::FrameMenu* MenuFrameTest::frameMenu() const {
    return platform::FrameMenu::of(frame.data());
}

void MenuFrameTest::activate() const {
    QApplication::setActiveWindow(frame.data());
}

QStringList MenuFrameTest::sheetNames() const {
    QStringList names;
    for (platform::Window* sheet : frame->sheets())
        names.append(sheet->className());
    return names;
}

namespace {

void collectOff(const platform::Menu* menu, QStringList& names) {
    for (const platform::Menu* entry : menu->items()) {
        if (!entry->enabled())
            names.append(entry->objectName());
        collectOff(entry, names);
    }
}

}  // namespace

QStringList MenuFrameTest::switchedOff() const {
    QStringList names;
    collectOff(frameMenuInstance(), names);
    return names;
}

QStringList offForCode(const QString& qx) {
    const QStringList maintenanceToStock{
        QStringLiteral("m_系统参数设置"), QStringLiteral("m_2_2"), QStringLiteral("m_2_3"),
        QStringLiteral("m_供应商设置"),   QStringLiteral("m_-1"),  QStringLiteral("m_2_5"),
        QStringLiteral("m_2_6"),          QStringLiteral("m_3_1"), QStringLiteral("m_4_1"),
        QStringLiteral("m_4_2"),          QStringLiteral("m_4_3"), QStringLiteral("m_4_4"),
        QStringLiteral("m_4_5"),          QStringLiteral("m_4_9"), QStringLiteral("m_5_1"),
        QStringLiteral("m_5_2"),          QStringLiteral("m_5_4"), QStringLiteral("m_6_1"),
        QStringLiteral("m_6_2"),          QStringLiteral("m_6_3"), QStringLiteral("m_6_4"),
        QStringLiteral("m_6_6"),          QStringLiteral("m_6_7"), QStringLiteral("m_6_8"),
        QStringLiteral("m_6_10")};
    if (qx == QLatin1String("1"))
        return QStringList{QStringLiteral("m_1_3")} + maintenanceToStock;
    if (qx == QLatin1String("5"))
        return {QStringLiteral("m_2_5"), QStringLiteral("m_2_6"), QStringLiteral("m_4_2_6"),
                QStringLiteral("m_4_4"), QStringLiteral("m_5_1")};
    if (qx == QLatin1String("3"))
        return QStringList{QStringLiteral("m_1_1"), QStringLiteral("m_1_5"),
                           QStringLiteral("m_1_7")} +
               maintenanceToStock;
    if (qx == QLatin1String("2"))
        return QStringList{QStringLiteral("m_1_1"), QStringLiteral("m_-"), QStringLiteral("m_1_3"),
                           QStringLiteral("m_1_5"), QStringLiteral("m_1_7")} +
               maintenanceToStock;
    return {};
}
