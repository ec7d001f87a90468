#include <gtest/gtest.h>

#include "platform/ui/Message.h"
#include "signon/globals.h"

TEST(Globals, TextsStartEmptyNotNull) {
    resetGlobals();
    const Globals& g = globals();
    for (const QString* text : {&g.bh_str, &g.g_operater, &g.g_password, &g.g_qx, &g.ls_dir,
                                &g.dwmc, &g.w_zjh, &g.s_wx, &g.cs3, &g.s_h[19]}) {
        EXPECT_TRUE(text->isEmpty());
        EXPECT_FALSE(text->isNull());
    }
    EXPECT_EQ(g.input_cc, 0);
    EXPECT_EQ(g.l_code, 0);
    EXPECT_EQ(g.r_slv, 0.0f);
    EXPECT_EQ(g.r_jj[0], 0.0f);
}

TEST(Globals, ResetRestoresInitialValuesInPlace) {
    Globals& before = globals();
    before.bh_str = QStringLiteral("4619");
    before.input_cc = 3;
    before.w_l = 32767;
    before.message.stringParm = QStringLiteral("parm");

    resetGlobals();

    EXPECT_EQ(&globals(), &before);
    EXPECT_FALSE(before.bh_str.isNull());
    EXPECT_TRUE(before.bh_str.isEmpty());
    EXPECT_EQ(before.input_cc, 0);
    EXPECT_EQ(before.w_l, 0);
    EXPECT_TRUE(before.message.stringParm.isEmpty());
    EXPECT_FALSE(before.sqlca.isConnected());
}

TEST(Globals, MessageObjectIsTheOneThePlatformUses) {
    resetGlobals();
    EXPECT_EQ(&platform::message(), &globals().message);
}
