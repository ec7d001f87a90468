#pragma once

#include <QList>

#include "platform/ui/Window.h"

class QMainWindow;
class QMdiArea;

namespace platform {

// An MDI frame: a main window (menu bar, toolbars) whose central widget is the MDI client
// `mdi_1`, where sheets are shown. Closing the frame closes every sheet first, each through its
// own closequery; a sheet that refuses keeps the frame open. Then the frame's closequery runs.
class MdiFrame : public Window {
    Q_OBJECT
  public:
    explicit MdiFrame(QWidget* parent = nullptr);
    ~MdiFrame() override;

    QMainWindow* mainWindow() const;
    QMdiArea* mdiArea() const;

    // The open sheets, in the order they were opened.
    QList<Window*> sheets() const;
    // The open sheet of that class, or null.
    Window* findSheet(const QString& className) const;

    // Shows `sheet` in the client area, laid over the whole area (the run-time's Layered!).
    void addSheet(Window* sheet);
    void activateSheet(Window* sheet);

    // The frame sheets open in when none is named: the last frame created that is still open.
    static MdiFrame* current();

  protected:
    bool closeChildren() override;

  private:
    QMainWindow* mainWindow_;
    QMdiArea* mdiArea_;
};

}  // namespace platform
