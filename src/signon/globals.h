#pragma once

#include <array>

#include <QString>

#include "platform/db/Transaction.h"
#include "platform/ui/Message.h"

// The program's global variables under their own names, one object reachable everywhere.
// Every text starts empty (never null), every number at zero.
struct Globals {
    Globals();
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    // The signed-on operator.
    QString bh_str = QStringLiteral("");
    QString g_operater = QStringLiteral("");
    QString g_password = QStringLiteral("");
    QString g_qx = QStringLiteral("");
    qint16 input_cc = 0;

    // Loaded when windows open.
    QString ls_dir = QStringLiteral("");
    QString dwmc = QStringLiteral("");
    float r_slv = 0;

    // Handed from one window to another.
    QString p_pjmc = QStringLiteral("");
    QString p_pict = QStringLiteral("");
    qint32 l_code = 0;
    qint16 w_l = 0;
    QString w_wxjl = QStringLiteral("");
    QString w_zjh = QStringLiteral("");
    QString w_xm = QStringLiteral("");
    QString w_dh = QStringLiteral("");
    QString w_pxq = QStringLiteral("");
    QString w_qmrq = QStringLiteral("");
    QString w_wxh = QStringLiteral("");
    QString s_pc = QStringLiteral("");
    QString s_wx = QStringLiteral("");

    // Used only by windows nothing opens.
    QString zjh = QStringLiteral("");
    QString new_pp = QStringLiteral("");
    QString new_gg = QStringLiteral("");
    QString new_pxq = QStringLiteral("");
    QString new_jk = QStringLiteral("");
    QString new_bz = QStringLiteral("");
    float new_price = 0;
    QString new_cs = QStringLiteral("");
    QString cs1 = QStringLiteral("");
    QString cs2 = QStringLiteral("");
    QString s_jk = QStringLiteral("");
    float r_xsl = 0;

    // Declared and never used.
    QString cs3 = QStringLiteral("");
    QString w_xlh = QStringLiteral("");
    QString jk_c = QStringLiteral("");
    QString jk_b = QStringLiteral("");
    QString jk_n = QStringLiteral("");
    qint16 i_sl = 0;
    qint16 i_hs = 0;
    std::array<QString, 20> s_pjxlh = emptyTexts();
    std::array<QString, 20> s_h = emptyTexts();
    std::array<float, 20> r_jj{};

    // The message object of openWithParm and closeWithReturn.
    platform::Message message;
    // The one database connection of the run.
    platform::Transaction sqlca;

  private:
    static std::array<QString, 20> emptyTexts();
};

Globals& globals();

// Puts every global back to its initial value, disconnecting sqlca; for tests.
void resetGlobals();
