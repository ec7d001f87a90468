#pragma once

namespace platform {
class CommandButton;
class DataWindowControl;
}  // namespace platform

// The preview button of the repair and card windows: switches the print preview of `list` on
// (the button then reads "关闭") or off again (it reads "预览").
class RepairPreviewButton {
  public:
    static void toggle(platform::DataWindowControl& list, platform::CommandButton& button);
};
