#include <gtest/gtest.h>

#include "documents/SpokenAmount.h"
#include "platform/text/TextPrinters.h"

// Found by GoogleTest for SpokenAmount::Step, which lives in the global namespace.
static void PrintTo(const SpokenAmount::Step& step, std::ostream* out) {
    *out << (step.file.isEmpty() ? "(silent)" : step.file.toStdString()) << " +" << step.pauseMs
         << "ms";
}

namespace {

using Step = SpokenAmount::Step;

const QString folder = QStringLiteral("/shop/sound");

Step sound(const char* name, int pause = SpokenAmount::kCharacterPauseMs) {
    return {folder + u'/' + QString::fromUtf8(name), pause};
}

const Step currency = sound("rmb.wav", SpokenAmount::kCurrencyPauseMs);

TEST(SpokenAmount, CurrencyWordThenOneRecordingPerCharacter) {
    EXPECT_EQ(SpokenAmount::steps(QStringLiteral("合计金额大写(￥)零圆整"), folder),
              (QList<Step>{currency, sound("零.wav"), sound("圆.wav"), sound("整.wav")}));
    EXPECT_EQ(
        SpokenAmount::steps(QStringLiteral("合计金额大写(￥)壹万贰仟叁佰肆拾伍圆陆角柒分"), folder),
        (QList<Step>{currency, sound("壹.wav"), sound("万.wav"), sound("贰.wav"), sound("仟.wav"),
                     sound("叁.wav"), sound("佰.wav"), sound("肆.wav"), sound("拾.wav"),
                     sound("伍.wav"), sound("圆.wav"), sound("陆.wav"), sound("角.wav"),
                     sound("柒.wav"), sound("分.wav")}));
}

TEST(SpokenAmount, SpeechLastsTheCurrencyPauseAndOnePausePerCharacter) {
    int total = 0;
    for (const Step& step :
         SpokenAmount::steps(QStringLiteral("合计金额大写(￥)壹仟零伍圆整"), folder))
        total += step.pauseMs;
    EXPECT_EQ(total, 3200);
}

TEST(SpokenAmount, EmptyLinePlaysOnlyTheCurrencyWord) {
    EXPECT_EQ(SpokenAmount::steps(QString(), folder), QList<Step>{currency});
    EXPECT_EQ(SpokenAmount::steps(QStringLiteral(""), folder), QList<Step>{currency});
    EXPECT_EQ(SpokenAmount::steps(QStringLiteral("合计金额大写(￥)"), folder),
              QList<Step>{currency});
}

TEST(SpokenAmount, NegativePrefixKeepsItsPacingInSilence) {
    const Step silent{QString(), SpokenAmount::kCharacterPauseMs};
    EXPECT_EQ(SpokenAmount::steps(QStringLiteral("合计金额大写(￥)（负数）伍圆整"), folder),
              (QList<Step>{currency, silent, silent, silent, silent, sound("伍.wav"),
                           sound("圆.wav"), sound("整.wav")}));
}

TEST(SpokenAmount, PrefixIsSixteenBytesWhateverItSays) {
    EXPECT_EQ(SpokenAmount::steps(QStringLiteral("成交金额大写(￥)玖圆整"), folder),
              (QList<Step>{currency, sound("玖.wav"), sound("圆.wav"), sound("整.wav")}));
}

}  // namespace
