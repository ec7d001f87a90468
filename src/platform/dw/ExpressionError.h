#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A malformed expression or sort text, or a name that the context does not know. `position` is
// the 1-based character of the text where the fault was found.
class ExpressionError : public std::runtime_error {
  public:
    ExpressionError(int position, const QString& message)
        : std::runtime_error(
              QStringLiteral("position %1: %2").arg(position).arg(message).toStdString()),
          position_(position),
          message_(message) {}

    int position() const { return position_; }
    // The fault without its position.
    QString message() const { return message_; }

  private:
    int position_;
    QString message_;
};

}  // namespace platform
