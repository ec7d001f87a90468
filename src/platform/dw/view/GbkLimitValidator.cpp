#include "platform/dw/view/GbkLimitValidator.h"

#include "platform/text/Gbk.h"

namespace platform {

GbkLimitValidator::GbkLimitValidator(int limit, QObject* parent)
    : QValidator(parent), limit_(limit) {}

QValidator::State GbkLimitValidator::validate(QString& input, int& position) const {
    return limit_ <= 0 || gbkLength(input) <= limit_ ? Acceptable : Invalid;
}

}  // namespace platform
