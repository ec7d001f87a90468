#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include "platform/dw/DataWindow.h"
#include "platform/dw/print/PageLayout.h"
#include "platform/dw/print/PageRenderer.h"
#include "platform/sys/Host.h"

namespace {

// The clock of today() in the report's date line; nothing else of a host is asked for.
class BenchHost : public platform::Host {
  public:
    int showMessageBox(const QString&, const QString&, platform::Icon, platform::Buttons,
                       int) override {
        return 1;
    }
    void runModal(QWidget*) override {}
    QDate today() override { return QDate(2004, 5, 12); }
    QDateTime now() override { return QDateTime(today(), QTime(9, 30)); }
    bool screenSize(QSize& size) override {
        size = QSize(1024, 768);
        return true;
    }
    void beep(int) override {}
    void startProgram(const QString&, const QStringList&,
                      std::function<void(const QString&)>) override {}
    void playSound(const QString&) override {}
    void singleShot(int, QObject*, std::function<void()>) override {}
    QString openFileDialog(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileDialog(const QString&, const QString&, const QString&) override { return {}; }
    bool printerSetup() override { return false; }
    void halt() override {}
};

// `lines` sales lines, five to an assembly.
void fillLines(platform::DataWindow& report, int lines) {
    for (int i = 0; i < lines; ++i) {
        const int row = report.insertRow(0);
        report.setItem(row, 1, QStringLiteral("0405%1").arg(i / 5, 8, 10, QLatin1Char('0')));
        report.setItem(row, 2, QStringLiteral("配件%1").arg(i % 5));
        report.setItem(row, 3, QStringLiteral("品牌%1").arg(i % 7));
        report.setItem(row, 4, QStringLiteral("规格 %1 型").arg(i));
        report.setItem(row, 5, QStringLiteral("%1.50").arg(100 + i % 50));
        report.setItem(row, 6, 1 + i % 3);
        report.setItem(row, 7, QStringLiteral("%1.50").arg(100 + i % 50));
    }
}

void BM_Paginate2000Lines(benchmark::State& state) {
    platform::DataWindow report(QStringLiteral("bench_print_report"));
    fillLines(report, 2000);
    int pages = 0;
    for (auto _ : state) {
        const platform::PageLayout layout = platform::PageLayout::paginate(report);
        pages = layout.pageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Paginate2000Lines)->Unit(benchmark::kMillisecond);

void BM_RenderA4PageToPdf(benchmark::State& state) {
    platform::DataWindow report(QStringLiteral("bench_print_report"));
    fillLines(report, 2000);
    const platform::PageRenderer renderer(report);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        QPdfWriter writer(&output);
        writer.setResolution(300);
        writer.setPageLayout(renderer.layout().setup().pageLayout());
        renderer.paint(writer, {2});
        bytes = output.size();
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_RenderA4PageToPdf)->Unit(benchmark::kMillisecond);

void BM_RenderA4PagePreview(benchmark::State& state) {
    platform::DataWindow report(QStringLiteral("bench_print_report"));
    fillLines(report, 2000);
    const platform::PageRenderer renderer(report);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.pageImage(2, 100));
}
BENCHMARK(BM_RenderA4PagePreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    BenchHost host;
    platform::setHost(&host);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
