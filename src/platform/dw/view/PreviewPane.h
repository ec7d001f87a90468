#pragma once

#include <QPoint>
#include <QSize>

class QPainter;

namespace platform {

class DataWindow;

// The print preview inside a DataWindow control: the printed pages one below the other on a grey
// ground, each drawn by the page renderer at the zoom of DataWindow.Print.Preview.Zoom.
class PreviewPane {
  public:
    explicit PreviewPane(DataWindow& dataWindow);

    // Zoom in percent (100 when the property is missing or not a number).
    int zoom() const;
    // The size of all pages with their margins, in pixels at the zoom.
    QSize contentSize() const;
    // Draws the pages in view; `scroll` is the content's offset.
    void paint(QPainter& painter, QSize view, QPoint scroll) const;

  private:
    DataWindow& dataWindow_;
};

}  // namespace platform
