#pragma once

#include <QList>
#include <QString>

// The recordings that speak the amount in capitals of the sheet's line t_5: the currency word
// "rmb.wav", then one recording per character of the capitals, each followed by its pause.
class SpokenAmount {
  public:
    struct Step {
        // The recording to play; empty for a character that has none (the step stays silent).
        QString file;
        // Time from the start of this step to the start of the next.
        int pauseMs = 0;

        friend bool operator==(const Step&, const Step&) = default;
    };

    static constexpr int kCurrencyPauseMs = 800;
    static constexpr int kCharacterPauseMs = 400;

    // The steps for `t_5`, the text "合计金额大写(￥)" + capitals: the text from its 17th GBK byte
    // on is taken two bytes (one character) at a time. Recordings are files of `soundFolder`
    // named after their character; a character outside the nineteen of an amount (those of
    // "（负数）") is a silent step of the same pause.
    static QList<Step> steps(const QString& t_5, const QString& soundFolder);
};
