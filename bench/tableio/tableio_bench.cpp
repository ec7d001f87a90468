#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include "BenchApplication.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <shapefil.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "BareCells.h"
#include "PartsRows.h"
#include "platform/dw/DataWindow.h"
#include "tableio/ExcelBook.h"
#include "tableio/TableExport.h"
#include "tableio/TableImport.h"

using tableio::TableExport;

namespace {

// The numeric columns of the parts layout.
bool isNumeric(int c) {
    return c == 5 || c == 6 || c == 7 || c == 8 || c == 17;
}

// The rows in both forms, and the files the program wrote of them, made once per run.
struct Shared {
    Shared() {
        PartsRows::fill(parts);
        PartsRows::fill(excelParts, tableio::ExcelBook::maxRows - 1);
        text = PartsRows::gbkText();
        numbers.assign(text.size(), std::vector<double>(PartsRows::columns));
        for (size_t r = 0; r < text.size(); ++r)
            for (int c = 0; c < PartsRows::columns; ++c)
                if (isNumeric(c))
                    numbers[r][c] = std::atof(text[r][c].c_str());
        TableExport::saveAs(parts, path("parts.dbf"), TableExport::Format::Dbase3, true);
        TableExport::saveAs(parts, path("parts.txt"), TableExport::Format::Text, true);
    }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder;
    platform::DataWindow parts{QStringLiteral("dw_sjdr")};
    platform::DataWindow excelParts{QStringLiteral("dw_sjdr")};
    std::vector<std::vector<std::string>> text;
    std::vector<std::vector<double>> numbers;
};

Shared& shared() {
    static Shared instance;
    return instance;
}

double secondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A second measure to hold the program's operation to, named by its counter.
struct OtherBaseline {
    const char* counter = nullptr;
    std::function<void()> run;
};

// Times the program's operation and its baseline in turn; the reported time is the program's,
// the counter "ratio" is program / baseline, and `other`'s counter program / other.
void compare(benchmark::State& state, const std::function<void()>& ours,
             const std::function<void()>& baseline, const std::function<void()>& prepare = {},
             const OtherBaseline& other = {}) {
    double oursTotal = 0;
    double baselineTotal = 0;
    double otherTotal = 0;
    for (auto _ : state) {
        if (prepare)
            prepare();
        const double o = secondsOf(ours);
        baselineTotal += secondsOf(baseline);
        if (other.run)
            otherTotal += secondsOf(other.run);
        oursTotal += o;
        state.SetIterationTime(o);
    }
    state.counters["baseline_ms"] = 1000 * baselineTotal / double(state.iterations());
    state.counters["ratio"] = oursTotal / baselineTotal;
    if (other.run)
        state.counters[other.counter] = oursTotal / otherTotal;
}

// shapelib's bare read of every field of a dBASE file.
void readWithShapelib(const QByteArray& file) {
    DBFHandle dbf = DBFOpen(file.constData(), "rb");
    const int records = DBFGetRecordCount(dbf);
    const int fields = DBFGetFieldCount(dbf);
    size_t bytes = 0;
    for (int r = 0; r < records; ++r)
        for (int f = 0; f < fields; ++f)
            bytes += std::strlen(DBFReadStringAttribute(dbf, r, f));
    benchmark::DoNotOptimize(bytes);
    DBFClose(dbf);
}

QByteArray fileBytes(const QString& path) {
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    return in.readAll();
}

void writeBytes(const QString& path, const std::string& bytes) {
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// A baseline must write the very bytes the program wrote, or its time says nothing.
void requireSame(const char* what, const std::string& baseline, const QByteArray& ours) {
    const std::string program = ours.toStdString();
    if (baseline == program)
        return;
    const auto [at, _] =
        std::mismatch(baseline.begin(), baseline.end(), program.begin(), program.end());
    std::fprintf(stderr, "the %s baseline writes other bytes than the program from byte %td on\n",
                 what, at - baseline.begin());
    std::exit(1);
}

// shapelib writes the same rows: its fields declared as ours, numbers passed as doubles.
void shapelibWrite(const QString& path, const std::vector<std::vector<std::string>>& rows,
                   const std::vector<std::vector<double>>& numbers) {
    const QByteArray file = QFile::encodeName(path);
    DBFHandle dbf = DBFCreateEx(file.constData(), "LDID/122");
    const int widths[] = {1, 12, 16, 16, 40, 18, 18, 11, 11, 10, 16, 12, 40, 40, 24, 40, 16, 18};
    for (int c = 0; c < PartsRows::columns; ++c) {
        const std::string name = "F" + std::to_string(c);
        if (isNumeric(c))
            DBFAddField(dbf, name.c_str(), FTDouble, widths[c], c == 7 || c == 8 ? 0 : 2);
        else
            DBFAddField(dbf, name.c_str(), FTString, widths[c], 0);
    }
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < PartsRows::columns; ++c) {
            const std::string& value = rows[r][c];
            if (value.empty())
                DBFWriteNULLAttribute(dbf, r, c);
            else if (isNumeric(c))
                DBFWriteDoubleAttribute(dbf, r, c, numbers[r][c]);
            else
                DBFWriteStringAttribute(dbf, r, c, value.c_str());
        }
    }
    DBFClose(dbf);
}

void BM_ExportDbase(benchmark::State& state) {
    Shared& s = shared();
    compare(
        state,
        [&] { TableExport::saveAs(s.parts, s.path("out.dbf"), TableExport::Format::Dbase3, true); },
        [&] { shapelibWrite(s.path("bare.dbf"), s.text, s.numbers); });
}
BENCHMARK(BM_ExportDbase)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline joins the same GBK fields with tabs, after the program's line of headings, and
// writes them with bare file I/O.
std::string bareText(const std::string& headings,
                     const std::vector<std::vector<std::string>>& rows) {
    std::string out = headings;
    for (const std::vector<std::string>& row : rows) {
        for (int c = 0; c < PartsRows::columns; ++c) {
            if (c > 0)
                out += '\t';
            out += row[c];
        }
        out += "\r\n";
    }
    return out;
}

void BM_ExportText(benchmark::State& state) {
    Shared& s = shared();
    const QByteArray ours = fileBytes(s.path("parts.txt"));
    const std::string headings = ours.left(ours.indexOf("\r\n") + 2).toStdString();
    requireSame("text", bareText(headings, s.text), ours);
    compare(
        state,
        [&] { TableExport::saveAs(s.parts, s.path("out.txt"), TableExport::Format::Text, true); },
        [&] { writeBytes(s.path("bare.txt"), bareText(headings, s.text)); });
}
BENCHMARK(BM_ExportText)->UseManualTime()->Unit(benchmark::kMillisecond);

// The parts of the program's workbook that do not grow with the rows: the container's header,
// the workbook globals and the row of headings before the cells; the sheet's end, the
// container's directory and allocation table after them.
struct WorkbookFrame {
    std::string head;
    std::string tail;
};

std::string bareWorkbook(const WorkbookFrame& frame, const Shared& s,
                         const std::vector<std::uint16_t>& numberXf, int rows) {
    std::string out = frame.head;
    out.reserve(size_t(rows) * PartsRows::columns * 16);
    BareCells::append(out, s.text, s.numbers, numberXf, rows, 1);
    out += frame.tail;
    return out;
}

// BIFF5 holds at most 65,535 rows; the baseline writes the cells of the same rows byte by byte
// into the program's frame of the workbook.
void BM_ExportExcel(benchmark::State& state) {
    Shared& s = shared();
    const int rows = s.excelParts.rowCount();
    std::vector<std::uint16_t> numberXf(PartsRows::columns, 0);
    for (int c = 0; c < PartsRows::columns; ++c)
        if (isNumeric(c))
            numberXf[c] = c == 7 || c == 8 ? BareCells::wholeXf : BareCells::amountXf;
    TableExport::saveAs(s.excelParts, s.path("out.xls"), TableExport::Format::Excel, true);
    const QByteArray ours = fileBytes(s.path("out.xls"));
    std::string cells;
    BareCells::append(cells, s.text, s.numbers, numberXf, rows, 1);
    const qsizetype start = ours.indexOf(QByteArrayView(cells.data(), 64));
    const WorkbookFrame frame{ours.left(start).toStdString(),
                              ours.mid(start + qsizetype(cells.size())).toStdString()};
    requireSame("Excel", bareWorkbook(frame, s, numberXf, rows), ours);
    compare(
        state,
        [&] {
            TableExport::saveAs(s.excelParts, s.path("out.xls"), TableExport::Format::Excel, true);
        },
        [&] { writeBytes(s.path("bare.xls"), bareWorkbook(frame, s, numberXf, rows)); });
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ExportExcel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportDbase(benchmark::State& state) {
    Shared& s = shared();
    platform::DataWindow dw(QStringLiteral("dw_sjdr"));
    const QByteArray file = QFile::encodeName(s.path("parts.dbf"));
    compare(
        state,
        [&] {
            benchmark::DoNotOptimize(tableio::TableImport::importFile(dw, s.path("parts.dbf")));
        },
        [&] { readWithShapelib(file); }, [&] { dw.reset(); });
}
BENCHMARK(BM_ImportDbase)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline reads the file with bare file I/O and splits it into lines and fields; the
// import is also held to shapelib's bare read of the same rows as a dBASE file.
void BM_ImportText(benchmark::State& state) {
    Shared& s = shared();
    platform::DataWindow dw(QStringLiteral("dw_sjdr"));
    const QByteArray file = QFile::encodeName(s.path("parts.txt"));
    const QByteArray dbase = QFile::encodeName(s.path("parts.dbf"));
    compare(
        state,
        [&] {
            benchmark::DoNotOptimize(tableio::TableImport::importFile(dw, s.path("parts.txt")));
        },
        [&] {
            std::FILE* in = std::fopen(file.constData(), "rb");
            std::string bytes;
            char buffer[1 << 16];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
                bytes.append(buffer, n);
            std::fclose(in);
            std::vector<std::string_view> fields;
            size_t start = 0;
            for (size_t i = 0; i < bytes.size(); ++i) {
                if (bytes[i] == '\t' || bytes[i] == '\n') {
                    fields.emplace_back(bytes.data() + start, i - start);
                    start = i + 1;
                }
            }
            benchmark::DoNotOptimize(fields.data());
        },
        [&] { dw.reset(); }, {"ratio_to_shapelib_dbase_read", [&] { readWithShapelib(dbase); }});
}
BENCHMARK(BM_ImportText)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Large buffers come from the heap and stay there, so neither side pays the kernel for fresh
    // pages by chance: glibc otherwise maps them anew until its threshold has grown, and which
    // side that hits depends on what ran before.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    BenchApplication application(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
