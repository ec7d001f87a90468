#include "platform/sys/Password.h"

#include <gtest/gtest.h>

namespace {

using platform::hashPassword;
using platform::verifyPassword;

TEST(Password, HashIsArgon2idThatFitsThePasswordColumn) {
    const QString hash = hashPassword("4619");
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_LE(hash.size(), 128);
    EXPECT_NE(hash, "4619");
}

TEST(Password, VerifiesOnlyTheExactPassword) {
    const QString hash = hashPassword("Shop4619");
    EXPECT_TRUE(verifyPassword(hash, "Shop4619"));
    EXPECT_FALSE(verifyPassword(hash, "shop4619"));
    EXPECT_FALSE(verifyPassword(hash, "SHOP4619"));
    EXPECT_FALSE(verifyPassword(hash, "Shop461"));
    EXPECT_FALSE(verifyPassword(hash, " Shop4619"));
    EXPECT_FALSE(verifyPassword(hash, ""));
}

TEST(Password, ChineseAndEmptyPasswords) {
    const QString chinese = hashPassword("密码四六");
    EXPECT_TRUE(verifyPassword(chinese, "密码四六"));
    EXPECT_FALSE(verifyPassword(chinese, "密码四"));
    const QString empty = hashPassword("");
    EXPECT_TRUE(verifyPassword(empty, ""));
    EXPECT_FALSE(verifyPassword(empty, " "));
}

TEST(Password, SamePasswordHashesDifferently) {
    const QString first = hashPassword("4619");
    const QString second = hashPassword("4619");
    EXPECT_NE(first, second);
    EXPECT_TRUE(verifyPassword(first, "4619"));
    EXPECT_TRUE(verifyPassword(second, "4619"));
}

TEST(Password, StoredValueThatIsNotAHashNeverMatches) {
    EXPECT_FALSE(verifyPassword("4619", "4619"));
    EXPECT_FALSE(verifyPassword("", ""));
    EXPECT_FALSE(verifyPassword("$argon2id$", ""));
    EXPECT_FALSE(verifyPassword("$argon2id$v=19$m=65536,t=2,p=1$garbage", "4619"));
    QString truncated = hashPassword("4619");
    truncated.chop(5);
    EXPECT_FALSE(verifyPassword(truncated, "4619"));
    EXPECT_FALSE(verifyPassword(QString(300, 'x'), "4619"));
}

}  // namespace
