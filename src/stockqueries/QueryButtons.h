#pragma once

namespace platform {
class CommandButton;
class DataWindowControl;
class Window;
}  // namespace platform

// The buttons every query window carries for its list; none shows a message or tests a result.

// Switches the list between grid display and print preview. The list's own preview property
// decides, not the caption, so a list that a window replaced (and that starts out of preview)
// goes into preview on the next press whatever the button reads.
void togglePreview(platform::DataWindowControl& list, platform::CommandButton& button);
// Prints the list at once with the print settings it carries.
void printList(platform::DataWindowControl& list);
// The printer setup dialog; the printer chosen there serves the later prints.
void setupPrinter();
// Closes the window; its rows are dropped without a question.
void exitWindow(platform::Window& window);
// Opens the print dialog for the list itself, not a copy of it.
void openPrintDialog(platform::DataWindowControl& list);
