#include "platform/ui/Window.h"

#include <QCloseEvent>
#include <QIcon>
#include <QList>
#include <QMdiSubWindow>

#include "platform/display/Units.h"
#include "platform/ui/ControlName.h"
#include "platform/ui/ProgramFile.h"

namespace platform {

namespace {

QList<Window*>& liveWindows() {
    static QList<Window*> windows;
    return windows;
}

Qt::WindowFlags baseFlags(WindowType type) {
    switch (type) {
        case WindowType::MdiSheet:
            return Qt::Widget;
        case WindowType::Response:
            return Qt::Dialog;
        default:
            return Qt::Window;
    }
}

// A stored unit value stays as given while the pixels still match it, so reading back what was
// set is exact; after the window was moved or resized by other means the pixels decide.
int unitsFor(int stored, int pixels, int (*toPixels)(int), int (*toUnits)(int)) {
    return toPixels(stored) == pixels ? stored : toUnits(pixels);
}

}  // namespace

Window::Window(WindowType type, QWidget* parent) : QWidget(parent, baseFlags(type)), kind_(type) {
    setAttribute(Qt::WA_DeleteOnClose);
    if (type == WindowType::Response)
        setWindowModality(Qt::ApplicationModal);
    applyFlags();
    liveWindows().append(this);
}

Window::~Window() {
    liveWindows().removeOne(this);
}

WindowType Window::kind() const {
    return kind_;
}

QString Window::className() const {
    return className_.isEmpty() ? QString::fromLatin1(metaObject()->className()) : className_;
}

void Window::setClassName(const QString& name) {
    className_ = name;
}

void Window::setIconFile(const QString& file) {
    const QString path = findProgramFile(file);
    setWindowIcon(path.isEmpty() ? QIcon() : QIcon(path));
}

void Window::setControlMenu(bool on) {
    controlMenu_ = on;
    applyFlags();
}

void Window::setMinBox(bool on) {
    minBox_ = on;
    applyFlags();
}

void Window::setMaxBox(bool on) {
    maxBox_ = on;
    applyFlags();
}

void Window::setResizable(bool on) {
    resizable_ = on;
    if (widthUnits_ != 0 || heightUnits_ != 0)
        resizeUnits(widthUnits(), heightUnits());
}

void Window::moveUnits(int x, int y) {
    xUnits_ = x;
    yUnits_ = y;
    frameWidget()->move(unitsToPixelsX(x), unitsToPixelsY(y));
}

void Window::resizeUnits(int width, int height) {
    widthUnits_ = width;
    heightUnits_ = height;
    const QSize size(unitsToPixelsX(width), unitsToPixelsY(height));
    if (resizable_) {
        frameWidget()->setMinimumSize(0, 0);
        frameWidget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        frameWidget()->resize(size);
    } else {
        frameWidget()->setFixedSize(size);
    }
}

int Window::xUnits() const {
    return unitsFor(xUnits_, frameWidget()->x(), unitsToPixelsX, pixelsToUnitsX);
}

int Window::yUnits() const {
    return unitsFor(yUnits_, frameWidget()->y(), unitsToPixelsY, pixelsToUnitsY);
}

int Window::widthUnits() const {
    return unitsFor(widthUnits_, frameWidget()->width(), unitsToPixelsX, pixelsToUnitsX);
}

int Window::heightUnits() const {
    return unitsFor(heightUnits_, frameWidget()->height(), unitsToPixelsY, pixelsToUnitsY);
}

bool Window::isClosed() const {
    return closed_;
}

bool Window::isOpened() const {
    return opened_;
}

void Window::runOpen() {
    if (opened_)
        return;
    opened_ = true;
    open();
}

QList<Window*> Window::openWindows() {
    QList<Window*> open;
    for (Window* window : liveWindows()) {
        if (!window->isClosed())
            open.append(window);
    }
    return open;
}

void Window::open() {}

int Window::closequery() {
    return 0;
}

void Window::onClose() {}

// Named once laid out and filled: some windows place their controls as they are resized, and
// open() writes some of the labels.
void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (named_)
        return;
    named_ = true;
    nameFieldsByLabels(this);
}

void Window::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    if (!closeChildren() || closequery() == 1) {
        event->ignore();
        return;
    }
    closed_ = true;
    onClose();
    emit closed();
    event->accept();
    if (auto* sheetFrame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sheetFrame->hide();
        sheetFrame->deleteLater();
    }
}

bool Window::closeChildren() {
    return true;
}

QWidget* Window::frameWidget() const {
    if (auto* sheetFrame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        return sheetFrame;
    return const_cast<Window*>(this);
}

void Window::applyFlags() {
    if (kind_ == WindowType::MdiSheet)
        return;
    Qt::WindowFlags flags = baseFlags(kind_) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlMenu_)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minBox_)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maxBox_)
        flags |= Qt::WindowMaximizeButtonHint;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

}  // namespace platform
