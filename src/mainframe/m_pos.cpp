#include "mainframe/m_pos.h"

#include "mainframe/MenuActions.h"

using namespace Qt::Literals::StringLiterals;
using platform::Menu;

m_pos::m_pos() : platform::Menu(u"m_pos"_s) {
    create_m_1();
    create_m_2();
    create_m_7();
}

void m_pos::create_m_1() {
    Menu* m_1 = append(u"m_1"_s, u"(&K)生意兴隆"_s);
    opensSheet(
        m_1->append(u"m_1_1"_s, u"电脑配件报价\tF8"_s, 119, u"ArrangeIcons!"_s, u"电脑配件报价"_s),
        u"w_new_zjbj"_s);
    m_1->append(u"m_-"_s, u"-"_s);
    opensDialog(m_1->append(u"m_1_4"_s, u"密码修改"_s, 0, u"CreateIndex!"_s, u"密码修改"_s),
                u"w_change"_s);
    opensSheet(m_1->append(u"m_同行配件调拨"_s, u"同行配件调拨"_s, 0, u"Custom048!"_s),
               u"w_new_zjbj2"_s);
}

void m_pos::create_m_2() {
    Menu* m_2 = append(u"m_2"_s, u"(&S)系统维护"_s);
    Menu* m_2_3 =
        m_2->append(u"m_2_3"_s, u"打印设置\tCtrl+S"_s, 339, u"Custom074!"_s, u"打印设置"_s);
    connect(m_2_3, &Menu::clicked, m_2_3, printerSetup);
    m_2->append(u"m_-1"_s, u"-"_s);
    opensDialog(m_2->append(u"m_用户重登陆"_s, u"用户重登陆"_s), u"w_cdl"_s);
}

void m_pos::create_m_7() {
    Menu* m_7 = append(u"m_7"_s, u"(&H)帮助"_s);
    Menu* m_7_1 = m_7->append(u"m_7_1"_s, u"系统帮助\tCtrl+H"_s, 328, u"Help!"_s, u"系统帮助"_s);
    connect(m_7_1, &Menu::clicked, m_7_1, systemHelp);
    opensDialog(m_7->append(u"m_7_3"_s, u"关于软件"_s, 0, u"Picture5!"_s, u"关于软件"_s),
                u"w_about"_s);
    Menu* m_7_4 = m_7->append(u"m_7_4"_s, u"退出系统\tCtrl+X"_s, 344, u"Exit!"_s, u"退出系统"_s);
    connect(m_7_4, &Menu::clicked, m_7_4, exitSystem);
}
