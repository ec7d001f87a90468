#pragma once

#include <QString>

class QObject;

namespace platform {

class MdiFrame;
class Window;

// The run-time's Open: runs the window's open event, then shows it. A response window runs
// modal through host().runModal and the call returns after it has closed.
void open(Window* window);
// Opens a window of a registered class; an open window of that class (not a sheet) is
// activated instead. False when the name is not registered.
bool open(const QString& className);

// The run-time's OpenSheet into `frame` (the current frame when null). A second open of a class
// whose sheet is open activates that sheet: `sheet` is then deleted and the open one returned.
// Returns null when there is no frame.
Window* openSheet(Window* sheet, MdiFrame* frame = nullptr);
// By class name through the registry; null (and nothing happens) for an unregistered name.
Window* openSheet(const QString& className, MdiFrame* frame = nullptr);

// The run-time's OpenWithParm: puts the parameter into the message object, then opens.
void openWithParm(Window* window, const QString& parm);
void openWithParm(Window* window, double parm);
void openWithParm(Window* window, QObject* parm);

// The run-time's CloseWithReturn: puts the value into the message object for the opener,
// then closes the window. False when the window refused to close.
bool closeWithReturn(Window* window, const QString& value);
bool closeWithReturn(Window* window, double value);
bool closeWithReturn(Window* window, QObject* value);

}  // namespace platform
