#pragma once

namespace platform {
class DataWindowControl;
class Window;
}  // namespace platform

// The buttons every query window carries for its list; none shows a message or tests a result.

// Prints the list at once with the print settings it carries.
void printList(platform::DataWindowControl& list);
// The printer setup dialog; the printer chosen there serves the later prints.
void setupPrinter();
// Closes the window; its rows are dropped without a question.
void exitWindow(platform::Window& window);
// Opens the print dialog for the list itself, not a copy of it.
void openPrintDialog(platform::DataWindowControl& list);
