#include "documents/AmountSpeaker.h"

#include <QDateTime>

#include <algorithm>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/sys/Host.h"

struct AmountSpeaker::Private {
    std::mutex mutex;
    std::deque<QList<SpokenAmount::Step>> speeches;
    bool speaking = false;
    bool stopping = false;
    std::thread worker;

    // The next speech, or nothing when the queue ran empty (the worker then ends).
    std::optional<QList<SpokenAmount::Step>> next() {
        std::lock_guard lock(mutex);
        if (speeches.empty() || stopping) {
            speeches.clear();
            speaking = false;
            return std::nullopt;
        }
        QList<SpokenAmount::Step> speech = std::move(speeches.front());
        speeches.pop_front();
        return speech;
    }

    bool stopRequested() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    static void play(const SpokenAmount::Step& step) {
        platform::Host& host = platform::host();
        const QDateTime start = host.now();
        if (!step.file.isEmpty())
            host.playSound(step.file);
        const qint64 spent = start.msecsTo(host.now());
        host.sleepMs(static_cast<int>(std::max<qint64>(0, step.pauseMs - spent)));
    }

    void run() {
        while (std::optional<QList<SpokenAmount::Step>> speech = next()) {
            for (const SpokenAmount::Step& step : *speech) {
                if (stopRequested())
                    break;
                play(step);
            }
        }
    }
};

AmountSpeaker::AmountSpeaker() : d(std::make_unique<Private>()) {}

AmountSpeaker::~AmountSpeaker() {
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    if (d->worker.joinable())
        d->worker.join();
}

void AmountSpeaker::speak(const QList<SpokenAmount::Step>& steps) {
    std::unique_lock lock(d->mutex);
    d->speeches.push_back(steps);
    if (d->speaking)
        return;
    d->speaking = true;
    lock.unlock();
    if (d->worker.joinable())
        d->worker.join();
    d->worker = std::thread([this] { d->run(); });
}

bool AmountSpeaker::isSpeaking() const {
    std::lock_guard lock(d->mutex);
    return d->speaking;
}
