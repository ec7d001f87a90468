#pragma once

#include "platform/dw/DataWindow.h"

namespace platform {

// The DataWindow engine used without a control: the hidden work lists and save buffers of the
// windows. It behaves exactly as a DataWindow; it only has no screen.
class DataStore : public DataWindow {
    Q_OBJECT

  public:
    using DataWindow::DataWindow;
    ~DataStore() override;
};

}  // namespace platform
