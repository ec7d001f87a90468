#include "QuotationWindow.h"

void QuotationWindow::SetUp() {
    ShopSession::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    writeIni("[other]\nsl=6\n");
    insertCategories();
    QList<Part> parts = twoCategoryParts();
    for (Part& part : parts)
        part.cs2 = "";
    // Only the i5 has a picture, its path stored with blanks around it.
    parts[0].cs2 = QStringLiteral(" pict/i5.jpg ");
    insertParts(parts);
    insertCompanyName(QStringLiteral("星光电脑"));
    insertConfiguration(QStringLiteral("办公配置"), QStringLiteral("三年"),
                        {
                            {"内存", "金士顿", "DDR4 16G", "380.00", 2, "1.00",
                             "2023/12/01 09:00:02 00", "金士顿代理", "300.00", "100004"},
                            {"CPU", "英特尔", "i5-12400F", "1050.00", 1, "1050.00",
                             "2023/12/01 09:00:01 00", "英特尔代理", "880.00", "100001"},
                        });
}
