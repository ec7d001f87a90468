#pragma once

#include <QList>

#include <memory>

#include "documents/SpokenAmount.h"

// Plays spoken amounts through the Host (playSound, then sleepMs for what is left of the step's
// pause) on a thread of its own, so the window stays responsive while it speaks. Speeches asked
// for while one plays follow it in order; each step starts one pause after the one before.
class AmountSpeaker {
  public:
    AmountSpeaker();
    // Drops the speeches not yet begun, lets the current step end and waits for it.
    ~AmountSpeaker();
    AmountSpeaker(const AmountSpeaker&) = delete;
    AmountSpeaker& operator=(const AmountSpeaker&) = delete;

    void speak(const QList<SpokenAmount::Step>& steps);
    // True from speak() until every speech asked for has been played.
    bool isSpeaking() const;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};
