#include "documents/AmountSpeaker.h"

#include <QFileInfo>

#include "platform/sys/Host.h"

void AmountSpeaker::speak(const QList<SpokenAmount::Step>& steps) {
    steps_.append(steps);
    if (!speaking_)
        playNext();
}

bool AmountSpeaker::isSpeaking() const {
    return speaking_;
}

void AmountSpeaker::playNext() {
    speaking_ = !steps_.isEmpty();
    if (!speaking_)
        return;
    const SpokenAmount::Step step = steps_.dequeue();
    play(step);
    platform::host().singleShot(step.pauseMs, &timers_, [this] { playNext(); });
}

void AmountSpeaker::play(const SpokenAmount::Step& step) {
    if (step.file.isEmpty())
        return;
    if (QFileInfo::exists(step.file))
        platform::host().playSound(step.file);
    else
        platform::host().beep(1);
}
