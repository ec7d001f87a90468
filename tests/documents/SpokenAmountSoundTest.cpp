#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "documents/AmountSpeaker.h"
#include "platform/ui/QtHost.h"

namespace {

constexpr int kRate = 8000;

// A sine tone as a mono 16-bit PCM WAV file, as the spoken amount's recordings are.
void writeTone(const QString& path, int ms, double hz) {
    const int samples = kRate * ms / 1000;
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(20000 * std::sin(2 * std::numbers::pi * hz * i / kRate)),
                                data.data() + 2 * i);
    QByteArray wav("RIFF");
    const auto put32 = [&wav](quint32 v) { wav.append(4, 0), qToLittleEndian(v, wav.end() - 4); };
    const auto put16 = [&wav](quint16 v) { wav.append(2, 0), qToLittleEndian(v, wav.end() - 2); };
    put32(36 + data.size());
    wav.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(kRate);
    put32(kRate * 2);
    put16(2);
    put16(16);
    wav.append("data");
    put32(data.size());
    wav.append(data);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wav);
}

struct Heard {
    int startMs;
    int lengthMs;
};

// The stretches of sound in 16-bit mono samples at kRate, in 5 ms windows.
QList<Heard> heard(const QByteArray& samples) {
    constexpr int window = kRate / 200;
    QList<Heard> found;
    int start = -1;
    const qsizetype count = samples.size() / 2;
    for (qsizetype at = 0; at < count; at += window) {
        int peak = 0;
        for (qsizetype i = at; i < std::min(count, at + window); ++i)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(samples.data() + 2 * i))));
        const int ms = int(at * 1000 / kRate);
        if (peak > 2000 && start < 0)
            start = ms;
        else if (peak <= 2000 && start >= 0) {
            found.append({start, ms - start});
            start = -1;
        }
    }
    return found;
}

void waitMs(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A PulseAudio server of the test's own whose only output is a null sink, and a recording of
// that sink's monitor: what the program plays, as a listener would hear it.
class NullSinkRecording : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
        if (pulseaudio.isEmpty() || parec.isEmpty())
            GTEST_SKIP() << "no PulseAudio server or parec (packages pulseaudio, pulseaudio-utils) "
                            "to record the audio output with";
        ASSERT_TRUE(folder.isValid());
        const QString socket = folder.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), folder.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        server.setProcessEnvironment(environment);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server.start(pulseaudio,
                     {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes",
                      "--use-pid-file=no", "-L", "module-null-sink sink_name=heard", "-L",
                      "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
        ASSERT_TRUE(server.waitForStarted(5000));
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(socket) && waited.elapsed() < 10000)
            QThread::msleep(20);
        if (!QFileInfo::exists(socket))
            GTEST_SKIP() << "the PulseAudio server of the test did not start";
        // Before Qt Multimedia first asks for the audio output, which then is this null sink.
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        environment.insert(QStringLiteral("PULSE_SERVER"), "unix:" + socket);
        recorder.setProcessEnvironment(environment);
        recorder.setStandardOutputFile(folder.filePath(QStringLiteral("heard.raw")));
        recorder.start(parec,
                       {"-d", "heard.monitor", "--latency-msec=10", "--raw", "--format=s16le",
                        "--channels=1", "--rate=" + QString::number(kRate)});
        ASSERT_TRUE(recorder.waitForStarted(5000));
        while (QFileInfo(folder.filePath(QStringLiteral("heard.raw"))).size() < kRate / 5 &&
               waited.elapsed() < 10000)
            waitMs(20);
    }

    void TearDown() override {
        for (QProcess* process : {&recorder, &server}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }

    // What was heard, after the recorder has taken in the last of it.
    QList<Heard> stopRecording() {
        waitMs(500);
        recorder.terminate();
        recorder.waitForFinished(5000);
        QFile file(folder.filePath(QStringLiteral("heard.raw")));
        return file.open(QIODevice::ReadOnly) ? heard(file.readAll()) : QList<Heard>{};
    }

    QTemporaryDir folder;
    QProcess server;
    QProcess recorder;
};

// The currency word, then two characters: each recording is heard to its end, at the pace of
// the spoken amount (the next starts 800 ms, then 400 ms, after the one before).
TEST_F(NullSinkRecording, EachRecordingOfTheSpokenAmountIsHeardWholeAtItsPace) {
    const struct {
        const char* name;
        int ms;
        int pauseMs;
    } recordings[] = {{"rmb", 680, SpokenAmount::kCurrencyPauseMs},
                      {"壹", 220, SpokenAmount::kCharacterPauseMs},
                      {"整", 390, SpokenAmount::kCharacterPauseMs}};
    QList<SpokenAmount::Step> steps;
    for (const auto& r : recordings) {
        const QString path = folder.filePath(QString::fromUtf8(r.name) + ".wav");
        writeTone(path, r.ms, 440);
        steps.append({path, r.pauseMs});
    }
    platform::QtHost host;
    platform::setHost(&host);
    AmountSpeaker speaker;
    speaker.speak(steps);
    QElapsedTimer speaking;
    speaking.start();
    while (speaker.isSpeaking() && speaking.elapsed() < 10000)
        waitMs(10);
    const QList<Heard> sounds = stopRecording();
    platform::setHost(nullptr);

    ASSERT_EQ(sounds.size(), 3) << "each recording is heard once, apart from the others";
    int expectedStart = 0;
    for (qsizetype i = 0; i < sounds.size(); ++i) {
        EXPECT_NEAR(sounds[i].lengthMs, recordings[i].ms, 25)
            << recordings[i].name << " is heard whole";
        EXPECT_NEAR(sounds[i].startMs - sounds[0].startMs, expectedStart, 50)
            << recordings[i].name << " starts at its time";
        expectedStart += recordings[i].pauseMs;
    }
}

}  // namespace
