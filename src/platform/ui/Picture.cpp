#include "platform/ui/Picture.h"

#include <QResizeEvent>

#include "platform/ui/ControlName.h"
#include "platform/ui/ProgramFile.h"

namespace platform {

Picture::Picture(const QString& name, QWidget* parent) : QLabel(parent) {
    nameControl(this, name);
}

void Picture::setPictureName(const QString& file) {
    pictureName_ = file;
    const QString path = findProgramFile(file);
    pixmap_ = path.isEmpty() ? QPixmap() : QPixmap(path);
    showPixmap();
}

QString Picture::pictureName() const {
    return pictureName_;
}

void Picture::setOriginalSize(bool on) {
    originalSize_ = on;
    showPixmap();
}

bool Picture::hasPicture() const {
    return !pixmap_.isNull();
}

void Picture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (!originalSize_)
        showPixmap();
}

void Picture::showPixmap() {
    if (pixmap_.isNull()) {
        clear();
        return;
    }
    if (originalSize_) {
        resize(pixmap_.size());
        setPixmap(pixmap_);
    } else {
        setPixmap(pixmap_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
}

}  // namespace platform
