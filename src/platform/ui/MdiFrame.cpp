#include "platform/ui/MdiFrame.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace platform {

namespace {

QList<MdiFrame*>& frames() {
    static QList<MdiFrame*> list;
    return list;
}

Window* sheetOf(QMdiSubWindow* sheetFrame) {
    auto* sheet = qobject_cast<Window*>(sheetFrame->widget());
    return sheet && !sheet->isClosed() ? sheet : nullptr;
}

}  // namespace

MdiFrame::MdiFrame(QWidget* parent)
    : Window(WindowType::MdiFrame, parent),
      mainWindow_(new QMainWindow(this, Qt::Widget)),
      mdiArea_(new QMdiArea(mainWindow_)) {
    // QMainWindow always makes itself a top-level window; inside the frame it is a child.
    mainWindow_->setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainWindow_);
    mdiArea_->setObjectName(QStringLiteral("mdi_1"));
    mdiArea_->setAccessibleName(QStringLiteral("mdi_1"));
    mainWindow_->setCentralWidget(mdiArea_);
    frames().append(this);
}

MdiFrame::~MdiFrame() {
    frames().removeOne(this);
}

QMainWindow* MdiFrame::mainWindow() const {
    return mainWindow_;
}

QMdiArea* MdiFrame::mdiArea() const {
    return mdiArea_;
}

QList<Window*> MdiFrame::sheets() const {
    QList<Window*> result;
    const QList<QMdiSubWindow*> sheetFrames = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* sheetFrame : sheetFrames) {
        if (Window* sheet = sheetOf(sheetFrame))
            result.append(sheet);
    }
    return result;
}

Window* MdiFrame::findSheet(const QString& className) const {
    const QList<Window*> open = sheets();
    for (Window* sheet : open) {
        if (sheet->className() == className)
            return sheet;
    }
    return nullptr;
}

void MdiFrame::addSheet(Window* sheet) {
    QMdiSubWindow* sheetFrame = mdiArea_->addSubWindow(sheet);
    sheetFrame->setGeometry(QRect(QPoint(0, 0), mdiArea_->viewport()->size()));
}

void MdiFrame::activateSheet(Window* sheet) {
    auto* sheetFrame = qobject_cast<QMdiSubWindow*>(sheet->parentWidget());
    if (!sheetFrame)
        return;
    sheetFrame->show();
    mdiArea_->setActiveSubWindow(sheetFrame);
}

MdiFrame* MdiFrame::current() {
    for (auto it = frames().crbegin(); it != frames().crend(); ++it) {
        if (!(*it)->isClosed())
            return *it;
    }
    return nullptr;
}

bool MdiFrame::closeChildren() {
    bool allClosed = true;
    const QList<Window*> open = sheets();
    for (Window* sheet : open) {
        if (!sheet->close())
            allClosed = false;
    }
    return allClosed;
}

}  // namespace platform
