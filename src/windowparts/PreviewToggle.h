#pragma once

namespace platform {
class CommandButton;
class DataWindowControl;
}  // namespace platform

// A window's preview button: switches the print preview of `dw` on and
// captions `button` "关闭", or switches it off and captions it "预览".
void togglePreview(platform::DataWindowControl& dw, platform::CommandButton& button);
