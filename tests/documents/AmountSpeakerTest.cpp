#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "documents/AmountSpeaker.h"
#include "platform/text/TextPrinters.h"
#include "support/windowhost/ScopedWindowTestHost.h"

namespace {

using Step = SpokenAmount::Step;

// A sound folder holding recordings of some characters; the speech of others finds no file.
class AmountSpeakerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"rmb", "零", "壹", "贰", "圆", "整"}) {
            QFile file(path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QString path(const char* character) const {
        return folder.filePath(QString::fromUtf8(character) + QStringLiteral(".wav"));
    }

    // rmb.wav, then one recording per character; "" stands for a character without one.
    QList<Step> speech(std::initializer_list<const char*> characters) const {
        QList<Step> steps{{path("rmb"), SpokenAmount::kCurrencyPauseMs}};
        for (const char* c : characters)
            steps.append({*c ? path(c) : QString(), SpokenAmount::kCharacterPauseMs});
        return steps;
    }

    QStringList paths(std::initializer_list<const char*> names) const {
        QStringList result;
        for (const char* name : names)
            result.append(path(name));
        return result;
    }

    testsupport::ScopedWindowTestHost host;
    QTemporaryDir folder;
};

// 零圆整: the currency word, 800 ms, then each character 400 ms after the one before.
TEST_F(AmountSpeakerTest, EachRecordingStartsAfterThePauseOfTheOneBefore) {
    AmountSpeaker speaker;
    speaker.speak(speech({"零", "圆", "整"}));
    EXPECT_EQ(host.sounds(), paths({"rmb"})) << "speak() returns while the currency word plays";
    EXPECT_TRUE(speaker.isSpeaking());

    const struct {
        int advanceMs;
        QStringList sounds;
    } timeline[] = {
        {799, paths({"rmb"})},
        {1, paths({"rmb", "零"})},
        {399, paths({"rmb", "零"})},
        {1, paths({"rmb", "零", "圆"})},
        {400, paths({"rmb", "零", "圆", "整"})},
    };
    int at = 0;
    for (const auto& point : timeline) {
        host.advanceClock(point.advanceMs);
        at += point.advanceMs;
        EXPECT_EQ(host.sounds(), point.sounds) << "at " << at << " ms";
    }
    EXPECT_TRUE(speaker.isSpeaking()) << "the last recording has its pause too";
    host.advanceClock(400);
    EXPECT_FALSE(speaker.isSpeaking());
    EXPECT_EQ(host.pendingTimers(), 0);
}

TEST_F(AmountSpeakerTest, MissingRecordingGivesTheDefaultSoundAtTheSamePace) {
    AmountSpeaker speaker;
    speaker.speak(speech({"伍", "圆"}));
    host.advanceClock(800);
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_EQ(host.sounds(), paths({"rmb"}));
    host.advanceClock(400);
    EXPECT_EQ(host.sounds(), paths({"rmb", "圆"}));
    EXPECT_EQ(host.beeps(), 1);
}

TEST_F(AmountSpeakerTest, CharacterWithoutARecordingIsASilentStep) {
    AmountSpeaker speaker;
    speaker.speak(speech({"", "壹"}));
    host.advanceClock(800);
    EXPECT_EQ(host.sounds(), paths({"rmb"}));
    EXPECT_EQ(host.beeps(), 0);
    host.advanceClock(400);
    EXPECT_EQ(host.sounds(), paths({"rmb", "壹"}));
}

TEST_F(AmountSpeakerTest, SecondSpeechFollowsTheFirst) {
    AmountSpeaker speaker;
    speaker.speak(speech({"壹"}));
    host.advanceClock(300);
    speaker.speak(speech({"贰"}));
    EXPECT_EQ(host.sounds(), paths({"rmb"}));
    host.advanceClock(500 + 400);
    EXPECT_EQ(host.sounds(), paths({"rmb", "壹", "rmb"}));
    host.advanceClock(800);
    EXPECT_EQ(host.sounds(), paths({"rmb", "壹", "rmb", "贰"}));
    host.advanceClock(400);
    EXPECT_FALSE(speaker.isSpeaking());
}

TEST_F(AmountSpeakerTest, ASpeakerGoneStopsItsSpeech) {
    auto speaker = std::make_unique<AmountSpeaker>();
    speaker->speak(speech({"壹", "贰"}));
    speaker.reset();
    host.advanceClock(2000);
    EXPECT_EQ(host.sounds(), paths({"rmb"}));
}

}  // namespace
