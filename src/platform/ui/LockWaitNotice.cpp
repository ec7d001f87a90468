#include "platform/ui/LockWaitNotice.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

namespace platform {

namespace {

constexpr int kNoticeAfterMs = 1000;

}  // namespace

LockWaitNotice::~LockWaitNotice() {
    ended();
    delete notice_;
}

void LockWaitNotice::waiting(int waitedMs) {
    if (!cursorSet_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
    }
    if (waitedMs >= kNoticeAfterMs && !(notice_ && notice_->isVisible()))
        showNotice();
}

void LockWaitNotice::ended() {
    if (cursorSet_)
        QApplication::restoreOverrideCursor();
    cursorSet_ = false;
    if (notice_)
        notice_->hide();
}

// A tool tip's kind of window: shown without taking the focus or a place in the task bar.
void LockWaitNotice::showNotice() {
    if (!notice_) {
        notice_ = new QLabel(QStringLiteral("另一台终端正在保存数据，请稍候……"), nullptr,
                             Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        notice_->setObjectName(QStringLiteral("lockWaitNotice"));
        notice_->setAttribute(Qt::WA_ShowWithoutActivating);
        notice_->setMargin(16);
        notice_->setStyleSheet(
            QStringLiteral("QLabel { background: #ffffe1; border: 1px solid #808080; }"));
        notice_->adjustSize();
    }
    const QWidget* over = QApplication::activeWindow();
    const QRect area = over ? over->frameGeometry()
                            : (QGuiApplication::primaryScreen()
                                   ? QGuiApplication::primaryScreen()->availableGeometry()
                                   : QRect());
    notice_->move(area.center() - notice_->rect().center());
    notice_->show();
    notice_->raise();
}

}  // namespace platform
