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
    // Wrapped lines stand `pixels` apart instead of the font's own spacing, each line's ink
    // centred in its slot: the run-time's fonts set lines tighter than the families they map
    // to, and a text sized for their lines must still show all of them. 0 keeps the font's.
    void setLineHeight(int pixels);

  signals:
    void mousemove(const QPoint& positionInParent);
    void clicked();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    int lineHeight_ = 0;
};

}  // namespace platform
