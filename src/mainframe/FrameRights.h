#pragma once

namespace platform {
class Menu;
}

// The last step of the frame's opening: switches off the items of `menu` that the signed-on
// operator's rights code g_qx does not allow. An unknown code shows the message held in xxb
// (code 1003 its title, 2005 its text), disconnects and ends the program.
void applyFrameRights(platform::Menu* menu);
