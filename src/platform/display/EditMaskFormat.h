#pragma once

#include <QString>

#include <optional>
#include <utility>

class QObject;
class QValidator;

namespace platform {

// The text rules of an edit mask. Numeric masks ("######.00") take up to as many integer digits
// as the mask has '#' before the point and as many decimals as it has after it; date masks
// ("yyyy/mm/dd") take digits in the date's places.
class EditMaskFormat {
  public:
    explicit EditMaskFormat(const QString& mask);

    const QString& mask() const;
    bool isDate() const;

    // What lets a line edit take only what the mask allows: a date mask's input mask (empty for
    // a number), a number mask's validator owned by `parent` (none for a date).
    QString inputMask() const;
    QValidator* makeValidator(QObject* parent) const;

    // `text` moved by `steps`: a date by days (an empty or invalid date becomes the Host's
    // today), a number by ones, kept within `range` when given and shown with the mask's
    // decimals.
    QString stepped(const QString& text, int steps,
                    std::optional<std::pair<int, int>> range = {}) const;

    // A number as it is shown once its field is left, with the mask's decimals ("12" → "12.00");
    // nothing for a date, an empty text, or a text that is no number.
    std::optional<QString> padded(const QString& text) const;

    // True for a date field's text that has digits typed but is no day of the calendar
    // ("2024/13/45", "2024/02/30", "2024/1/"); an empty date is no such text.
    bool isImpossibleDate(const QString& text) const;

  private:
    QString mask_;
    int integerDigits_ = 0;
    int decimals_ = -1;
};

}  // namespace platform
