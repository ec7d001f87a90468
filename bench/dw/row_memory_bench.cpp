#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "SalesLines.h"
#include "platform/dw/DataStore.h"

namespace {

constexpr int lines = 1000000;
// Held per retrieved row of up to eight columns, allocator overhead included.
constexpr double targetBytesPerRow = 200;

// Bytes the allocator has handed out and not taken back, Qt's own allocations included.
double allocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

SalesLines& shop() {
    static const std::unique_ptr<SalesLines> sales = [] {
        auto filled = std::make_unique<SalesLines>();
        filled->fill(lines);
        return filled;
    }();
    return *sales;
}

// What a list of a million sales lines holds once retrieved: the rows, their values and their
// texts, less what the list holds empty.
void MemoryPerRetrievedRow(benchmark::State& state) {
    auto transaction = shop().connect();
    platform::DataStore list;
    list.setDefinition(SalesLines::definition());
    list.setTransObject(*transaction);
    double perRow = 0;
    for (auto _ : state) {
        list.reset();
        const double before = allocatedBytes();
        list.retrieve();
        perRow = (allocatedBytes() - before) / list.rowCount();
    }
    if (list.rowCount() != lines)
        state.SkipWithError("the list did not retrieve every line");
    state.counters["rows"] = list.rowCount();
    state.counters["columns"] = SalesLines::columns;
    state.counters["bytes_per_row"] = perRow;
    state.counters["ratio_to_target"] = perRow / targetBytesPerRow;
}
BENCHMARK(MemoryPerRetrievedRow)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
