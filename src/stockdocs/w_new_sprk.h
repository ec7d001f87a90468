#pragma once

#include "stockdocs/StockDocumentWindow.h"

// The delivery document: parts received from a supplier, booked into stock ("入库"). Opened by
// the frame's "商品入库".
class w_new_sprk : public StockDocumentWindow {
    Q_OBJECT

  public:
    w_new_sprk();
};
