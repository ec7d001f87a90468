#include "stockdocs/w_new_sprk.h"

w_new_sprk::w_new_sprk()
    : StockDocumentWindow(
          {QStringLiteral("电脑配件入库"), QStringLiteral("商品入库清单"),
           QStringLiteral("↑双击配件数据可添加到入库清单 ↓双击配件数据可从入库清单中删除"),
           QStringLiteral(
               "注：增加库存没有的新配件必须先退出本窗口，到配件类型维护及配件修改维护中增加！"),
           QStringLiteral("入库存盘"), QStringLiteral("新入库单")},
          StockBooking::Kind::Delivery, 330) {}
