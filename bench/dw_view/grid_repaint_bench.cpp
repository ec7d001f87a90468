#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/dw/DefinitionLoader.h"
#include "platform/dw/view/DataWindowControl.h"

namespace {

const int rows = 50000;

struct Column {
    const char* name;
    const char* type;
    const char* heading;
    int width;
};

// The parts maintenance grid: thirteen columns under their headings, striped rows.
const Column columns[] = {
    {"xlh", "char(12)", "系列号", 57},      {"lx", "char(16)", "配件类型", 82},
    {"pjmc", "char(16)", "配件名称", 79},   {"pp", "char(16)", "品牌", 76},
    {"gg", "char(40)", "规格", 177},        {"dj", "decimal(2)", "单价", 54},
    {"in_price", "decimal(2)", "进价", 64}, {"sl", "long", "数量", 35},
    {"pxq", "char(16)", "保修期", 60},      {"cs1", "char(40)", "参数1", 39},
    {"cs2", "char(40)", "图片路径", 207},   {"dhj", "decimal(2)", "调货价", 77},
    {"gys", "char(40)", "供应商", 164},
};

platform::DataWindowDefinition partsGrid() {
    QJsonArray definedColumns;
    QJsonArray objects;
    int x = 22;
    int tab = 10;
    for (const Column& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        definedColumns.append(QJsonObject{{"name", name},
                                          {"type", QString::fromLatin1(c.type)},
                                          {"heading", QString::fromUtf8(c.heading)},
                                          {"tabOrder", tab}});
        objects.append(QJsonObject{{"type", "text"},
                                   {"name", name + "_t"},
                                   {"band", "header"},
                                   {"x", x},
                                   {"y", 1},
                                   {"width", c.width},
                                   {"height", 16},
                                   {"text", QString::fromUtf8(c.heading)}});
        objects.append(QJsonObject{{"type", "column"},
                                   {"name", name},
                                   {"band", "detail"},
                                   {"x", x},
                                   {"y", 1},
                                   {"width", c.width},
                                   {"height", 16},
                                   {"format", c.type[0] == 'd' ? "0.00" : "[general]"}});
        x += c.width + 1;
        tab += 10;
    }
    const QJsonObject definition{
        {"name", "dw_bench_view"},
        {"style", "grid"},
        {"select",
         "SELECT xlh, lx, pjmc, pp, gg, dj, in_price, sl, pxq, cs1, cs2, dhj, gys "
         "FROM pjb"},
        {"columns", definedColumns},
        {"bands",
         QJsonObject{{"header", QJsonObject{{"height", 18}}},
                     {"detail", QJsonObject{{"height", 18},
                                            {"color",
                                             "16777215~tif (mod(getrow(),2)=0,rgb(255,255,255),"
                                             "rgb(180,255,200))"}}}}},
        {"objects", objects}};
    return platform::DefinitionLoader::parse(QJsonDocument(definition).toJson(),
                                             "dw_bench_view.json");
}

// A 1000 x 540 grid of 50,000 parts, made once and dropped before the application ends.
std::unique_ptr<platform::DataWindowControl> shownGrid;

platform::DataWindowControl& grid() {
    if (shownGrid)
        return *shownGrid;
    shownGrid = std::make_unique<platform::DataWindowControl>(QStringLiteral("dw_1"));
    shownGrid->resize(1000, 540);
    shownGrid->dataWindow().setDefinition(partsGrid());
    shownGrid->setRedraw(false);
    for (int row = 1; row <= rows; ++row) {
        shownGrid->insertRow(0);
        shownGrid->setItem(row, "xlh", QString::number(100000 + row));
        shownGrid->setItem(row, "lx", QStringLiteral("显卡"));
        shownGrid->setItem(row, "pjmc", QStringLiteral("显卡%1").arg(row % 97));
        shownGrid->setItem(row, "pp", QStringLiteral("七彩虹"));
        shownGrid->setItem(row, "gg", QStringLiteral("GeForce 256 32M SDRAM 第%1批").arg(row));
        shownGrid->setItem(row, "dj", 120.5 + row % 300);
        shownGrid->setItem(row, "sl", row % 40 - 3);
        shownGrid->setItem(row, "gys", QStringLiteral("北京中关村科技贸易公司"));
    }
    shownGrid->setRedraw(true);
    shownGrid->show();
    return *shownGrid;
}

// One screen of rows drawn after scrolling by a page, as the operator pages through the list.
void RepaintOneScreenWhileScrolling(benchmark::State& state) {
    platform::DataWindowControl& control = grid();
    QWidget* view = control.viewport();
    QImage screen(view->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar* scroll = control.verticalScrollBar();
    for (auto _ : state) {
        const int next = scroll->value() + scroll->pageStep();
        scroll->setValue(next > scroll->maximum() ? 0 : next);
        view->render(&screen);
        benchmark::DoNotOptimize(screen.bits());
    }
    state.counters["rows_in_view"] = double(view->height()) / 18;
}
BENCHMARK(RepaintOneScreenWhileScrolling)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shownGrid.reset();
    return 0;
}
