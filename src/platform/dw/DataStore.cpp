#include "platform/dw/DataStore.h"

namespace platform {

DataStore::~DataStore() = default;

}  // namespace platform
