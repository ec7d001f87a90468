#include "reports/PeriodReportWindow.h"

#include "platform/display/Fonts.h"
#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "platform/ui/CommandButton.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/StaticText.h"
#include "reports/ReportControls.h"
#include "windowparts/PeriodDates.h"
#include "windowparts/PreviewToggle.h"

namespace {

// Room between two neighbouring controls of a row.
constexpr int gap = 6;
// The end date's field stands this far right of its label.
constexpr int labelToField = 68;

}  // namespace

PeriodReportWindow::PeriodReportWindow(platform::WindowType type) : platform::Window(type) {}

void PeriodReportWindow::createPeriod(int groupWidth, int endX, int searchX) {
    gb_1 = new platform::GroupBox(QStringLiteral("gb_1"), QStringLiteral("请输入起止日期"), this);
    gb_1->setGeometry(8, 4, groupWidth, 54);
    gb_1->setFont(platform::runtimeFont(QStringLiteral("宋体"), 10));
    st_1 = reports::label(this, "st_1", QStringLiteral("开始日期"), {20, 26, 64, 20});
    em_1 = reports::dateField(this, "em_1", {88, 24, 110, 24});
    st_2 = reports::label(this, "st_2", QStringLiteral("结束日期"), {endX, 26, 64, 20});
    em_2 = reports::dateField(this, "em_2", {endX + labelToField, 24, 110, 24});
    cb_1 = reports::button(this, "cb_1", QStringLiteral("检索"), {searchX, 22, 72, 28});
}

void PeriodReportWindow::createOutputButtons(const QRect& first) {
    const int step = first.width() + gap;
    cb_2 = reports::button(this, "cb_2", QStringLiteral("预览"), first);
    cb_3 = reports::button(this, "cb_3", QStringLiteral("打印"), first.translated(step, 0));
    cb_4 = reports::button(this, "cb_4", QStringLiteral("退出"), first.translated(2 * step, 0));
    connect(cb_2, &platform::CommandButton::clicked, this, &PeriodReportWindow::cb_2_clicked);
    connect(cb_3, &platform::CommandButton::clicked, this, &PeriodReportWindow::cb_3_clicked);
    connect(cb_4, &platform::CommandButton::clicked, this, &PeriodReportWindow::cb_4_clicked);
}

void PeriodReportWindow::createList(const QString& dataObject, const QRect& where) {
    dw_1 = new platform::DataWindowControl(QStringLiteral("dw_1"), this);
    dw_1->setGeometry(where);
    dw_1->setDataObject(dataObject);
}

void PeriodReportWindow::showMonthFromFirst() {
    em_1->setText(periods::firstOfMonth(platform::host().today()));
    em_2->setText(periods::daysAfter(em_1->text(), 30));
}

void PeriodReportWindow::cb_2_clicked() {
    togglePreview(*dw_1, *cb_2);
}

void PeriodReportWindow::cb_3_clicked() {
    dw_1->print();
}

void PeriodReportWindow::cb_4_clicked() {
    close();
}
