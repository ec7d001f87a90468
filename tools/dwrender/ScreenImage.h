#pragma once

#include <QImage>

namespace platform {
class DataWindow;
}

// The DataWindow as its control shows it, without pages: the header, the bands of the first
// `rows` rows (group headers and trailers included), the summary after the last row when it
// is among them, then the footer.
QImage screenImage(platform::DataWindow& dataWindow, int rows);
