#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "documents/AmountSpeaker.h"
#include "platform/text/TextPrinters.h"
#include "support/host/ScopedTestHost.h"

namespace {

using Step = SpokenAmount::Step;

QList<Step> speech(std::initializer_list<const char*> characters) {
    QList<Step> steps{{QStringLiteral("/s/rmb.wav"), SpokenAmount::kCurrencyPauseMs}};
    for (const char* c : characters)
        steps.append(
            {*c ? QStringLiteral("/s/") + QString::fromUtf8(c) + QStringLiteral(".wav") : QString(),
             SpokenAmount::kCharacterPauseMs});
    return steps;
}

// True once the speaker has played everything, false after five seconds.
bool silent(const AmountSpeaker& speaker) {
    QElapsedTimer waited;
    waited.start();
    while (speaker.isSpeaking() && waited.elapsed() < 5000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !speaker.isSpeaking();
}

TEST(AmountSpeaker, PlaysEachRecordingThenWaitsItsPause) {
    testsupport::ScopedTestHost host;
    AmountSpeaker speaker;
    speaker.speak(speech({"零", "圆", "整"}));
    ASSERT_TRUE(silent(speaker));
    EXPECT_EQ(host.sounds(), (QStringList{"/s/rmb.wav", "/s/零.wav", "/s/圆.wav", "/s/整.wav"}));
    EXPECT_EQ(host.sleeps(), (QList<int>{800, 400, 400, 400}));
}

TEST(AmountSpeaker, SilentStepPlaysNothingButKeepsThePace) {
    testsupport::ScopedTestHost host;
    AmountSpeaker speaker;
    speaker.speak(speech({"", "伍"}));
    ASSERT_TRUE(silent(speaker));
    EXPECT_EQ(host.sounds(), (QStringList{"/s/rmb.wav", "/s/伍.wav"}));
    EXPECT_EQ(host.sleeps(), (QList<int>{800, 400, 400}));
}

// A host whose recordings play until the test lets them end (or for five seconds at most),
// with a clock that runs while they play.
class SlowHost : public testsupport::ScopedTestHost {
  public:
    void playSound(const QString& file) override {
        ScopedTestHost::playSound(file);
        std::unique_lock lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(5), [this] { return released >= started; });
        advanceClock(playMs);
    }
    // Waits until the `n`-th recording has begun.
    void waitUntilPlaying(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started >= n; });
    }
    // Ends the recording that plays.
    void release() {
        std::lock_guard lock(mutex);
        ++released;
        changed.notify_all();
    }

    static constexpr int playMs = 300;

  private:
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    int released = 0;
};

TEST(AmountSpeaker, SpeakReturnsWhileTheRecordingPlays) {
    SlowHost host;
    AmountSpeaker speaker;
    speaker.speak(speech({"壹"}));
    host.waitUntilPlaying(1);
    EXPECT_TRUE(speaker.isSpeaking());
    host.release();
    host.waitUntilPlaying(2);
    host.release();
    ASSERT_TRUE(silent(speaker));
    // Each pause counts from the start of its recording.
    EXPECT_EQ(host.sleeps(), (QList<int>{800 - SlowHost::playMs, 400 - SlowHost::playMs}));
}

TEST(AmountSpeaker, SecondSpeechFollowsTheFirst) {
    testsupport::ScopedTestHost host;
    AmountSpeaker speaker;
    speaker.speak(speech({"壹"}));
    speaker.speak(speech({"贰"}));
    ASSERT_TRUE(silent(speaker));
    EXPECT_EQ(host.sounds(), (QStringList{"/s/rmb.wav", "/s/壹.wav", "/s/rmb.wav", "/s/贰.wav"}));
}

TEST(AmountSpeaker, ClosingDuringASpeechStopsAfterTheCurrentStep) {
    SlowHost host;
    std::thread releaser;
    {
        AmountSpeaker speaker;
        speaker.speak(speech({"壹", "贰", "叁"}));
        host.waitUntilPlaying(1);
        releaser = std::thread([&host] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            host.release();
        });
    }
    releaser.join();
    EXPECT_EQ(host.sounds(), QStringList{"/s/rmb.wav"});
}

}  // namespace
