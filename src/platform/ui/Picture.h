#pragma once

#include <QLabel>
#include <QPixmap>

namespace platform {

// A picture control showing a file named relative to the working directory (".\Setup.JPG"),
// at its own size or stretched to the control. A missing or unreadable file shows nothing.
class Picture : public QLabel {
    Q_OBJECT
  public:
    explicit Picture(const QString& name, QWidget* parent = nullptr);

    void setPictureName(const QString& file);
    QString pictureName() const;
    // True: the control takes the picture's own size; false: the picture fills the control.
    void setOriginalSize(bool on);
    bool hasPicture() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showPixmap();

    QString pictureName_;
    QPixmap pixmap_;
    bool originalSize_ = false;
};

}  // namespace platform
