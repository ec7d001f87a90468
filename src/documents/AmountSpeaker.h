#pragma once

#include <QList>
#include <QObject>
#include <QQueue>

#include "documents/SpokenAmount.h"

// Speaks amounts through the Host without holding the window: each step starts its recording
// (which stops the one still playing) and a timer for its pause, after which the next step
// starts. A recording whose file is missing gives the desktop's default sound in its place.
// Speeches asked for while one plays follow it in order.
class AmountSpeaker {
  public:
    void speak(const QList<SpokenAmount::Step>& steps);
    // True from speak() until the pause of the last step asked for has passed.
    bool isSpeaking() const;

  private:
    void playNext();
    static void play(const SpokenAmount::Step& step);

    QQueue<SpokenAmount::Step> steps_;
    bool speaking_ = false;
    // Its destruction drops a pending pause, so a closed window speaks no further.
    QObject timers_;
};
