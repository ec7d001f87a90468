#include "mainframe/m_new.h"

#include "mainframe/MenuActions.h"
#include "signon/MenuRights.h"

using namespace Qt::Literals::StringLiterals;
using platform::Menu;

m_new::m_new() : platform::Menu(u"m_new"_s) {
    setFrameMenuInstance(this);
    create_m_1();
    create_m_2();
    create_m_3();
    create_m_4();
    create_m_5();
    create_m_6();
    create_m_7();
}

void m_new::create_m_1() {
    Menu* m_1 = append(u"m_1"_s, u"(&K)生意兴隆"_s);
    opensSheet(
        m_1->append(u"m_1_1"_s, u"电脑配件报价\tF8"_s, 119, u"ArrangeIcons!"_s, u"电脑配件报价"_s),
        u"w_new_zjbj"_s);
    opensSheet(
        m_1->append(u"m_1_2"_s, u"客户配置查询\tCtrl+K"_s, 331, u"Custom065!"_s, u"客户配置查询"_s),
        u"w_new_khsj"_s);
    m_1->append(u"m_-"_s, u"-"_s);
    opensSheet(m_1->append(u"m_1_3"_s, u"客户维修记录"_s, 0, u"Custom014!"_s, u"客户维修记录"_s),
               u"w_new_khsj_wx"_s);
    opensDialog(m_1->append(u"m_1_4"_s, u"密码修改"_s, 0, u"CreateIndex!"_s, u"密码修改"_s),
                u"w_change"_s);
    opensSheet(m_1->append(u"m_1_5"_s, u"同行配件调拨"_s, 0, u"Custom048!"_s), u"w_new_zjbj2"_s);
    m_1->append(u"m_1_6"_s, u"-"_s);
    opensSheet(m_1->append(u"m_1_7"_s, u"配件退库"_s), u"w_new_zjth"_s);
}

void m_new::create_m_2() {
    Menu* m_2 = append(u"m_2"_s, u"(&S)系统维护"_s);
    opensDialog(
        m_2->append(u"m_系统参数设置"_s, u"系统参数设置"_s, 0, u"Custom026!"_s, u"系统参数设置"_s),
        u"w_footer"_s);
    opensSheet(
        m_2->append(u"m_2_2"_s, u"配件修改维护"_s, 0, u"ArrangeTables5!"_s, u"配件修改维护"_s),
        u"w_pjwh"_s);
    Menu* m_2_3 =
        m_2->append(u"m_2_3"_s, u"打印设置\tCtrl+S"_s, 339, u"Custom074!"_s, u"打印设置"_s);
    connect(m_2_3, &Menu::clicked, m_2_3, printerSetup);
    opensSheet(m_2->append(u"m_供应商设置"_s, u"供应商设置"_s), u"w_gys"_s);
    m_2->append(u"m_-1"_s, u"-"_s);
    opensDialog(m_2->append(u"m_2_5"_s, u"操作人员设置"_s), u"w_czrsz"_s);
    Menu* m_2_6 = m_2->append(u"m_2_6"_s, u"系统初始化"_s);
    connect(m_2_6, &Menu::clicked, m_2_6, initialisation);
    opensDialog(m_2->append(u"m_用户重登陆"_s, u"用户重登陆"_s), u"w_cdl"_s);
}

void m_new::create_m_3() {
    Menu* m_3 = append(u"m_3"_s, u"(&T)推荐配置设置"_s);
    opensSheet(
        m_3->append(u"m_3_1"_s, u"自定义推荐配置\tCtrl+1"_s, 305, u"Custom093!"_s, u"推荐配置"_s),
        u"w_new_tjpz"_s);
}

void m_new::create_m_4() {
    Menu* m_4 = append(u"m_4"_s, u"(&O)数据输出"_s);
    opensSheet(m_4->append(u"m_4_1"_s, u"打印配件报价单\tCtrl+P"_s, 336, u"DataWindow!"_s,
                           u"打印配件报价单"_s),
               u"w_bjd"_s);
    create_m_4_2(m_4);
    opensDialog(m_4->append(u"m_4_3"_s, u"装机收入报表\tCtrl+B"_s, 322, u"ArrangeTables!"_s,
                            u"装机收入报表"_s),
                u"w_bb"_s);
    m_4->append(u"m_4_4"_s, u"-"_s);
    m_4->append(u"m_4_5"_s, u"-"_s);
    opensSheet(m_4->append(u"m_4_6"_s, u"打印质保单"_s), u"w_zbd"_s);
    opensSheet(m_4->append(u"m_4_7"_s, u"客户通讯录"_s), u"w_kh_txl"_s);
    m_4->append(u"m_4_8"_s, u"-"_s);
    opensSheet(m_4->append(u"m_4_9"_s, u"销售费用总表"_s), u"w_xs_fyzb"_s);
}

// The submenu's toolbar button opens the submenu; the submenu itself does nothing when chosen.
void m_new::create_m_4_2(Menu* m_4) {
    Menu* m_4_2 =
        m_4->append(u"m_4_2"_s, u"数据导入导出"_s, 0, u"DataPipeline!"_s, u"数据导入导出"_s);
    const struct {
        QString item;
        QString text;
        QString window;
    } entries[] = {
        {u"m_4_2_1"_s, u"配件数据导入导出"_s, u"w_drdc"_s},
        {u"m_4_2_3"_s, u"客户配置导入导出"_s, u"w_drdc_khpz"_s},
        {u"m_4_2_5"_s, u"供应商数据导入导出"_s, u"w_drdc_gys"_s},
        {u"m_4_2_6"_s, u"操作员数据导入导出"_s, u"w_drdc_czr"_s},
        {u"m_4_2_7"_s, u"进库数据导入导出"_s, u"w_drdc_jksj"_s},
        {u"m_4_2_8"_s, u"配件明细表导入导出"_s, u"w_drdc_xx"_s},
        {u"m_4_2_9"_s, u"树型结构表导入导出"_s, u"w_drdc_tree"_s},
        {u"m_4_2_10"_s, u"推荐配置表导入导出"_s, u"w_drdc_tjpz"_s},
        {u"m_4_2_11"_s, u"费用总表导入导出"_s, u"w_drdc_fyzb"_s},
        {u"m_4_2_12"_s, u"维修派工表导入导出"_s, u"w_drdc_pgb"_s},
        {u"m_4_2_13"_s, u"维修参数表导入导出"_s, u"w_drdc_csb"_s},
    };
    for (const auto& entry : entries)
        opensSheet(m_4_2->append(entry.item, entry.text), entry.window);
}

void m_new::create_m_5() {
    Menu* m_5 = append(u"m_5"_s, u"(&C)修改数据"_s);
    opensSheet(m_5->append(u"m_5_1"_s, u"客户配置数据修改\tCtrl+G"_s, 327, u"Clear!"_s,
                           u"客户配置数据修改"_s),
               u"w_new_khsj_xg"_s);
    opensSheet(m_5->append(u"m_5_2"_s, u"配件类型维护"_s, 0, QString(), u"配件类型维护"_s),
               u"w_new_tree"_s);
    m_5->append(u"m_5_3"_s, u"-"_s);
    opensSheet(m_5->append(u"m_5_4"_s, u"客户补交货款登记"_s), u"w_bjdj"_s);
}

void m_new::create_m_6() {
    Menu* m_6 = append(u"m_6"_s, u"(&J)进销存管理"_s);
    opensSheet(m_6->append(u"m_6_1"_s, u"商品入库"_s), u"w_new_sprk"_s);
    opensSheet(m_6->append(u"m_6_2"_s, u"入库情况查询"_s), u"w_jkcx"_s);
    opensSheet(m_6->append(u"m_6_3"_s, u"按入库单据查询"_s), u"w_jkcx_fp"_s);
    opensSheet(m_6->append(u"m_6_4"_s, u"商品进出查询"_s), u"w_jxc_pjcx"_s);
    m_6->append(u"m_6_5"_s, u"-"_s);
    opensSheet(m_6->append(u"m_6_6"_s, u"库存盘底表"_s), u"w_new_kcpd"_s);
    opensSheet(m_6->append(u"m_6_7"_s, u"购进付款及查询"_s), u"w_jkcx_fk"_s);
    opensSheet(m_6->append(u"m_6_8"_s, u"日配件销售报表"_s), u"w_r_bb"_s);
    m_6->append(u"m_6_9"_s, u"-"_s);
    opensSheet(m_6->append(u"m_6_10"_s, u"商品退货"_s), u"w_new_spth"_s);
}

void m_new::create_m_7() {
    Menu* m_7 = append(u"m_7"_s, u"(&H)帮助"_s);
    Menu* m_7_1 = m_7->append(u"m_7_1"_s, u"系统帮助\tCtrl+H"_s, 328, u"Help!"_s, u"系统帮助"_s);
    connect(m_7_1, &Menu::clicked, m_7_1, systemHelp);
    opensDialog(m_7->append(u"m_7_3"_s, u"关于软件"_s, 0, u"Picture5!"_s, u"关于软件"_s),
                u"w_about"_s);
    Menu* m_7_4 = m_7->append(u"m_7_4"_s, u"退出系统\tCtrl+Q"_s, 337, u"Exit!"_s, u"退出系统"_s);
    connect(m_7_4, &Menu::clicked, m_7_4, exitSystem);
}
