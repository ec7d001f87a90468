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

// Four full sheets of an Excel 5 workbook, after the headings, and a little of a fifth.
constexpr int excelRows = 4 * (tableio::ExcelBook::rowsPerSheet - 1) + 100;

// The rows in both forms, and the files the program wrote of them, made once per run.
struct Shared {
    Shared() {
        PartsRows::fill(parts);
        PartsRows::fill(excelParts, excelRows);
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

// One field of /proc/self/status, in kB.
double statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// How far the process's resident memory rises above what it holds while `run` runs, at the
// peak, in MB. Freed memory is given back to the system first, so that all `run` takes shows.
double peakRiseMb(const std::function<void()>& run) {
    malloc_trim(0);
    const double before = statusKb("VmRSS:");
    std::FILE* peak = std::fopen("/proc/self/clear_refs", "w");
    std::fputs("5", peak);  // the peak starts again from what is resident now
    std::fclose(peak);
    run();
    return (statusKb("VmHWM:") - before) / 1024;
}

// Half a million rows, made only when asked for.
struct LongList {
    static constexpr int rows = 500000;
    LongList() {
        PartsRows::fill(parts, rows);
        text = PartsRows::gbkText(rows);
        numbers.assign(text.size(), std::vector<double>(PartsRows::columns));
        for (size_t r = 0; r < text.size(); ++r)
            for (int c = 0; c < PartsRows::columns; ++c)
                if (isNumeric(c))
                    numbers[r][c] = std::atof(text[r][c].c_str());
    }
    platform::DataWindow parts{QStringLiteral("dw_sjdr")};
    std::vector<std::vector<std::string>> text;
    std::vector<std::vector<double>> numbers;
};

void BM_ExportDbase(benchmark::State& state) {
    Shared& s = shared();
    compare(
        state,
        [&] { TableExport::saveAs(s.parts, s.path("out.dbf"), TableExport::Format::Dbase3, true); },
        [&] { shapelibWrite(s.path("bare.dbf"), s.text, s.numbers); });
}
BENCHMARK(BM_ExportDbase)->UseManualTime()->Unit(benchmark::kMillisecond);

// The export writes the file in blocks as it reads the rows, so its memory does not grow with
// the list: "peak_mb" is what it takes at most beyond the rows it reads, held under 100 MB.
void BM_ExportDbaseHalfMillionRows(benchmark::State& state) {
    static LongList list;
    Shared& s = shared();
    const auto ours = [&] {
        TableExport::saveAs(list.parts, s.path("long.dbf"), TableExport::Format::Dbase3, true);
    };
    const double peak = peakRiseMb(ours);
    compare(state, ours, [&] { shapelibWrite(s.path("bare_long.dbf"), list.text, list.numbers); });
    state.counters["rows"] = LongList::rows;
    state.counters["peak_mb"] = peak;
}
BENCHMARK(BM_ExportDbaseHalfMillionRows)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// The cells of the list rows on each sheet, as the baseline writes them: each sheet's rows,
// the first from worksheet row 1 on, after its headings.
std::vector<std::string> sheetCells(const Shared& s, const std::vector<std::uint16_t>& numberXf,
                                    int rows) {
    constexpr int perSheet = tableio::ExcelBook::rowsPerSheet - 1;
    std::vector<std::string> sheets;
    for (int from = 0; from < rows; from += perSheet) {
        sheets.emplace_back();
        BareCells::append(sheets.back(), s.text, s.numbers, numberXf, from,
                          std::min(perSheet, rows - from), 1);
    }
    return sheets;
}

// What lies around the cells in the program's workbook, which does not grow with the rows: the
// container's header and the workbook globals before the first sheet's cells; between the
// cells of two sheets the end of one and the beginning of the next (with its headings); after
// the last cells the sheet's end, the container's directory and allocation table.
std::vector<std::string> workbookFrame(const QByteArray& ours,
                                       const std::vector<std::string>& cells) {
    std::vector<std::string> frame;
    qsizetype end = 0;
    for (const std::string& sheet : cells) {
        const qsizetype start = ours.indexOf(QByteArrayView(sheet.data(), 64), end);
        frame.push_back(ours.mid(end, start - end).toStdString());
        end = start + qsizetype(sheet.size());
    }
    frame.push_back(ours.mid(end).toStdString());
    return frame;
}

std::string bareWorkbook(const std::vector<std::string>& frame, const Shared& s,
                         const std::vector<std::uint16_t>& numberXf, int rows) {
    constexpr int perSheet = tableio::ExcelBook::rowsPerSheet - 1;
    std::string out = frame[0];
    out.reserve(size_t(rows) * PartsRows::columns * 16);
    for (size_t sheet = 0; sheet + 1 < frame.size(); ++sheet) {
        const int from = int(sheet) * perSheet;
        BareCells::append(out, s.text, s.numbers, numberXf, from, std::min(perSheet, rows - from),
                          1);
        out += frame[sheet + 1];
    }
    return out;
}

// BIFF5 sheets hold 16,384 rows; the baseline writes the cells of the same rows byte by byte
// into the program's frame of the workbook, sheet after sheet.
void BM_ExportExcel(benchmark::State& state) {
    Shared& s = shared();
    const int rows = s.excelParts.rowCount();
    std::vector<std::uint16_t> numberXf(PartsRows::columns, 0);
    for (int c = 0; c < PartsRows::columns; ++c)
        if (isNumeric(c))
            numberXf[c] = c == 7 || c == 8 ? BareCells::wholeXf : BareCells::amountXf;
    TableExport::saveAs(s.excelParts, s.path("out.xls"), TableExport::Format::Excel, true);
    const QByteArray ours = fileBytes(s.path("out.xls"));
    const std::vector<std::string> frame = workbookFrame(ours, sheetCells(s, numberXf, rows));
    requireSame("Excel", bareWorkbook(frame, s, numberXf, rows), ours);
    compare(
        state,
        [&] {
            TableExport::saveAs(s.excelParts, s.path("out.xls"), TableExport::Format::Excel, true);
        },
        [&] { writeBytes(s.path("bare.xls"), bareWorkbook(frame, s, numberXf, rows)); });
    state.counters["rows"] = rows;
    state.counters["sheets"] = double(frame.size() - 1);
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
