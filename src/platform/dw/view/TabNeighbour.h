#pragma once

class QWidget;

namespace platform {

// The control of `control`'s window (or MDI sheet) that Tab (`next`) or Shift+Tab reaches from
// it, passing over the widgets inside it, as the window's tab order runs; nullptr when no other
// control takes the focus by Tab.
QWidget* tabNeighbour(QWidget* control, bool next);

}  // namespace platform
