#pragma once

#include <QLabel>

namespace platform {

// A static text. While a mouse button is held over it, mouse moves are raised as
// mousemove() with the position in the parent's pixels (splitter bars follow it).
class StaticText : public QLabel {
    Q_OBJECT
  public:
    StaticText(const QString& name, const QString& text, QWidget* parent = nullptr);

    void setTextColor(const QColor& color);

  signals:
    void mousemove(const QPoint& positionInParent);
    void clicked();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace platform
