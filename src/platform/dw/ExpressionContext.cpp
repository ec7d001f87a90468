/*
 * Default clock for expression contexts: both calls go to host() unless a subclass overrides them.
 */
#include "platform/dw/ExpressionContext.h"

#include "platform/sys/Host.h"

namespace platform {

QDate ExpressionContext::today() const {
    return host().today();
}

QDateTime ExpressionContext::now() const {
    return host().now();
}

}  // namespace platform
