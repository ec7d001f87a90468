#pragma once

#include <QValidator>

namespace platform {

// Refuses a keystroke (or an input-method commit) that would make the text longer than the
// column's limit in GBK bytes, as the run-time's edit limit does while the operator types.
class GbkLimitValidator : public QValidator {
    Q_OBJECT

  public:
    GbkLimitValidator(int limit, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

  private:
    int limit_;
};

}  // namespace platform
