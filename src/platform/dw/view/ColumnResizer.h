#pragma once

namespace platform {

class DataWindow;
class ObjectPainter;

// Widens or narrows a grid column by dragging the right edge of its heading: the heading and
// the column under it take the new width, the objects right of it move along. The new sizes
// are the objects' width and x properties, so Describe reads them and the printout follows.
class ColumnResizer {
  public:
    ColumnResizer(DataWindow& dataWindow, const ObjectPainter& painter);

    // The heading whose right edge is at `x` (pixels from the band's left); -1 when none is, or
    // the object is no grid.
    int headingAt(int x) const;
    bool isActive() const { return heading_ >= 0; }
    void begin(int heading, int x);
    void finish(int x);

  private:
    DataWindow& dataWindow_;
    const ObjectPainter& painter_;
    int heading_ = -1;
    int startX_ = 0;
};

}  // namespace platform
