#include "signon/uf_centerwindows.h"

#include <limits>

#include <QSize>

#include "platform/display/Units.h"
#include "platform/sys/Host.h"
#include "platform/ui/Window.h"

namespace {

// Screen sizes are held in 16-bit integers; a screen too large for them counts as the largest
// size they hold rather than wrapping to a negative one.
qint16 toInteger(int units) {
    return static_cast<qint16>(std::min<int>(units, std::numeric_limits<qint16>::max()));
}

}  // namespace

void uf_centerwindows(platform::Window* window_name) {
    QSize screen(0, 0);
    if (!platform::host().screenSize(screen))
        screen = QSize(0, 0);
    const qint16 li_screenheight = toInteger(platform::pixelsToUnitsY(screen.height()));
    const qint16 li_screenwidth = toInteger(platform::pixelsToUnitsX(screen.width()));
    const int x = static_cast<int>((li_screenwidth - window_name->widthUnits()) * 0.5);
    const int y = static_cast<int>((li_screenheight - window_name->heightUnits()) * 0.5);
    window_name->moveUnits(x, y);
}
