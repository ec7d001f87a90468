/*
 * Maps raw engine output onto an inclusive range by remainder; low must not exceed high.
 */
#include "DemoRandom.h"

namespace shopadmin {

int DemoRandom::between(int low, int high) {
    const quint32 span = quint32(high - low) + 1;
    return low + int(engine_() % span);
}

}  // namespace shopadmin
