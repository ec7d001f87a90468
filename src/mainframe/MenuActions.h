#pragma once

#include <QString>

namespace platform {
class Menu;
}

// The actions of the menus' items, shared by m_new and m_pos. A window that is not there or a
// cancelled printer setup leave the menu as it was; a help viewer that fails says why.

// Choosing `item` opens `window` as a sheet of the frame carrying the menu, laid over the
// client area; while that sheet is open, choosing again activates it.
void opensSheet(platform::Menu* item, const QString& window);
// Choosing `item` opens `window` as its own window type makes it (modal for a response window).
void opensDialog(platform::Menu* item, const QString& window);

// The printer setup of the system, for later printing.
void printerSetup();
// The initialisation item: opens w_csh when the flag csh of the settings file is "1";
// otherwise asks, and on the confirming answer sets the flag and asks for a restart.
void initialisation();
// Starts the help viewer (setting helpviewer of section other, default xdg-open) with the help
// file pc.html of the current directory, as a process of its own; when the viewer cannot start
// or ends with an error, a box says that the help could not be opened and why.
void systemHelp();
// Disconnects and ends the program at once: no window's close handling runs.
void exitSystem();
