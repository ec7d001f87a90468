#pragma once

#include "support/window/PartsWindowSession.h"

class StockDocumentWindow;

// A shop with two categories (CPU: two parts of 英特尔 and one of AMD; 内存: one part), two
// suppliers, the company name 星光电脑, the operator 李四 signed on, and the program directory in
// a temporary folder.
class StockWindow : public testsupport::PartsWindowSession<StockDocumentWindow> {
  protected:
    void SetUp() override;

    // Opens `window` as the frame would, and shows it.
    template <typename Window>
    Window* openWindow() {
        auto* window = ShopSession::openWindow<Window>();
        w = window;
        return window;
    }
    // Types `text` into the cell, then moves on so that the list accepts it.
    void edit(int row, const char* column, const QString& text);
    QVariant stock(const char* xlh);
};
