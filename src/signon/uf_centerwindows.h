#pragma once

namespace platform {
class Window;
}

// Moves a window to the middle of the screen, by its size at the time of the call.
void uf_centerwindows(platform::Window* window_name);
