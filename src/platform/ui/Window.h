#pragma once

#include <QString>
#include <QWidget>

class QCloseEvent;
class QShowEvent;

namespace platform {

enum class WindowType { Main, Child, Popup, Response, MdiFrame, MdiSheet };

// A window with the run-time's life cycle. Controls are created in the constructor (the
// create event); open() runs once before the window is first shown; closing asks closequery(),
// then runs onClose() and deletes the window (deleteLater), as the run-time destroys it.
// Positions and sizes are in window units (Units.h).
class Window : public QWidget {
    Q_OBJECT
  public:
    explicit Window(WindowType type, QWidget* parent = nullptr);
    ~Window() override;

    WindowType kind() const;

    // The class name the window is opened by (openSheet("w_new_zjbj")); the C++ class name
    // unless the registry created the window under another name.
    QString className() const;
    void setClassName(const QString& name);

    // The icon file, relative to the working directory (".\dn1.ico").
    void setIconFile(const QString& file);

    // Title-bar settings of the run-time; all on by default. Without a resizable border the
    // window keeps the size given by resizeUnits.
    void setControlMenu(bool on);
    void setMinBox(bool on);
    void setMaxBox(bool on);
    void setResizable(bool on);

    // Position (top-left of the window, on the screen or in the MDI client) and size in units.
    void moveUnits(int x, int y);
    void resizeUnits(int width, int height);
    int xUnits() const;
    int yUnits() const;
    int widthUnits() const;
    int heightUnits() const;

    // True once the window has accepted a close; it is deleted on the next event-loop turn.
    bool isClosed() const;
    // True once open() has run.
    bool isOpened() const;

    // Runs the open event unless it has run; used by the open functions (Open.h).
    void runOpen();

    // The windows that exist and have not accepted a close, in the order they were created.
    static QList<Window*> openWindows();

    // The run-time's events; the defaults do nothing and allow the close.
    virtual void open();
    // Returns 1 to refuse the close.
    virtual int closequery();
    // Runs when the close has been accepted, before the window is deleted.
    virtual void onClose();

  signals:
    void closed();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Closes what the window holds before its own closequery runs (an MDI frame's sheets);
    // false keeps the window open.
    virtual bool closeChildren();

  private:
    QWidget* frameWidget() const;
    void applyFlags();

    WindowType kind_;
    QString className_;
    int xUnits_ = 0;
    int yUnits_ = 0;
    int widthUnits_ = 0;
    int heightUnits_ = 0;
    bool controlMenu_ = true;
    bool minBox_ = true;
    bool maxBox_ = true;
    bool resizable_ = true;
    bool opened_ = false;
    bool closed_ = false;
    bool named_ = false;
};

}  // namespace platform
