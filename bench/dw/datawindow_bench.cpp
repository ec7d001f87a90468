#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include "GeneratedShop.h"
#include "PartsList.h"
#include "RatioReport.h"
#include "SqliteReader.h"
#include "platform/dw/DataStore.h"
#include "platform/dw/DefinitionLoader.h"

using benchshop::partsDefinition;
using benchshop::partsSelect;
using platform::DataStore;

namespace {

platform::DataWindowDefinition salesDefinition() {
    return platform::DefinitionLoader::parse(R"json({
        "name": "dw_bench_sales", "style": "grid", "select": "SELECT sl, je FROM khb",
        "columns": [{"name": "sl", "type": "long"}, {"name": "je", "type": "decimal(2)"}],
        "objects": [{"type": "compute", "name": "compute_1", "band": "summary",
                     "expression": "sum(je for all)"}]
    })json",
                                             "dw_bench_sales.json");
}

// A retrieved parts list on its own connection.
struct PartsList {
    PartsList() : transaction(GeneratedShop::instance().connect()) {
        list.setDefinition(partsDefinition());
        list.setTransObject(*transaction);
        list.retrieve();
    }

    std::unique_ptr<platform::Transaction> transaction;
    DataStore list;
};

QSqlDatabase bareConnection() {
    const QString name = QStringLiteral("bare");
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(GeneratedShop::instance().file());
    db.open();
    return db;
}

void RetrievePartsDataStore(benchmark::State& state) {
    auto transaction = GeneratedShop::instance().connect();
    DataStore parts;
    parts.setDefinition(partsDefinition());
    parts.setTransObject(*transaction);
    for (auto _ : state)
        benchmark::DoNotOptimize(parts.retrieve());
    state.counters["rows"] = parts.rowCount();
}
BENCHMARK(RetrievePartsDataStore)->Unit(benchmark::kMillisecond);

// The Transaction::select that retrieve wraps.
void RetrievePartsTransactionSelect(benchmark::State& state) {
    auto transaction = GeneratedShop::instance().connect();
    QList<QVariantList> rows;
    for (auto _ : state) {
        QList<QVariantList> fresh;
        transaction->select(partsSelect, {}, fresh);
        rows = std::move(fresh);
    }
    state.counters["rows"] = rows.size();
}
BENCHMARK(RetrievePartsTransactionSelect)->Unit(benchmark::kMillisecond);

// The parts SELECT through SQLite's C interface: the baseline of every parts retrieve.
void RetrievePartsBare(benchmark::State& state) {
    SqliteReader reader(GeneratedShop::instance().file());
    qsizetype rows = 0;
    for (auto _ : state)
        rows = reader.readAll(partsSelect);
    state.counters["rows"] = double(rows);
}
BENCHMARK(RetrievePartsBare)->Unit(benchmark::kMillisecond);

// What 排序 then 检索 does: the retrieve drops rows that a sort has put out of memory order.
void RetrievePartsAfterSort(benchmark::State& state) {
    PartsList parts;
    const QString sorts[] = {QStringLiteral("gg A, dj D"), QStringLiteral("dj D,pp A,gg A")};
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        parts.list.setSort(sorts[round++ % 2]);
        parts.list.sort();
        state.ResumeTiming();
        benchmark::DoNotOptimize(parts.list.retrieve());
    }
    state.counters["rows"] = parts.list.rowCount();
}
BENCHMARK(RetrievePartsAfterSort)->Unit(benchmark::kMillisecond);

// Dropping every retrieved row, as retrieved (0) or after a sort (1).
void DropParts(benchmark::State& state) {
    PartsList parts;
    for (auto _ : state) {
        state.PauseTiming();
        parts.list.retrieve();
        if (state.range(0) == 1) {
            parts.list.setSort(QStringLiteral("gg A, dj D"));
            parts.list.sort();
        }
        state.ResumeTiming();
        parts.list.reset();
    }
}
BENCHMARK(DropParts)->ArgName("sorted")->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Through Qt's QSQLITE driver: an extra line beside the C interface's.
void RetrievePartsBareQuery(benchmark::State& state) {
    QSqlDatabase db = bareConnection();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(partsSelect);
        rows = 0;
        while (query.next()) {
            for (int column = 0; column < 10; ++column)
                benchmark::DoNotOptimize(query.value(column));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}
BENCHMARK(RetrievePartsBareQuery)->Unit(benchmark::kMillisecond);

void Filter50k(benchmark::State& state) {
    PartsList parts;
    const QString filters[] = {QStringLiteral("pp='华硕'"),
                               QStringLiteral("sl > 25 and dj < 1000")};
    int round = 0;
    for (auto _ : state) {
        parts.list.setFilter(filters[round++ % 2]);
        parts.list.filter();
    }
    state.counters["shown"] = parts.list.rowCount();
}
BENCHMARK(Filter50k)->Unit(benchmark::kMillisecond);

void Sort50k(benchmark::State& state) {
    PartsList parts;
    const QString sorts[] = {QStringLiteral("pp A,gg A"), QStringLiteral("dj D,PP A,gg A")};
    int round = 0;
    for (auto _ : state) {
        parts.list.setSort(sorts[round++ % 2]);
        parts.list.sort();
    }
}
BENCHMARK(Sort50k)->Unit(benchmark::kMillisecond);

void Find50k(benchmark::State& state) {
    PartsList parts;
    const QString last = parts.list.getItemString(parts.list.rowCount(), "xlh");
    int found = 0;
    for (auto _ : state)
        found = parts.list.find("xlh='" + last + "'", 1, parts.list.rowCount());
    state.counters["found"] = found;
}
BENCHMARK(Find50k)->Unit(benchmark::kMillisecond);

// The same find after a sort, when the rows no longer lie in memory in the order they are read.
void Find50kAfterSort(benchmark::State& state) {
    PartsList parts;
    parts.list.setSort("gg A, dj D");
    parts.list.sort();
    const QString last = parts.list.getItemString(parts.list.rowCount(), "xlh");
    int found = 0;
    for (auto _ : state)
        found = parts.list.find("xlh='" + last + "'", 1, parts.list.rowCount());
    state.counters["found"] = found;
}
BENCHMARK(Find50kAfterSort)->Unit(benchmark::kMillisecond);

// Reading one item of every row and comparing it, without the expression evaluator: the floor
// under find.
void ScanItems50k(benchmark::State& state) {
    PartsList parts;
    const QString key = QStringLiteral("149999");
    int found = 0;
    for (auto _ : state) {
        for (int row = 1; row <= parts.list.rowCount(); ++row) {
            if (parts.list.getItem(row, 1).toString() == key)
                found = row;
        }
    }
    state.counters["found"] = found;
}
BENCHMARK(ScanItems50k)->Unit(benchmark::kMillisecond);

constexpr int changedRows = 10000;

void Update10kDataStore(benchmark::State& state) {
    PartsList parts;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int row = 1; row <= changedRows; ++row)
            parts.list.setItem(row, "sl", 1000 * round + row % 7);
        state.ResumeTiming();
        if (parts.list.update() != 1)
            state.SkipWithError("update failed");
        parts.transaction->commit();
    }
}
BENCHMARK(Update10kDataStore)->Unit(benchmark::kMillisecond);

// The same UPDATE statements as the DataStore writes, run one by one through the transaction.
void Update10kByHand(benchmark::State& state) {
    auto transaction = GeneratedShop::instance().connect();
    QList<QVariantList> rows;
    transaction->select("SELECT xlh, sl FROM pjb", {}, rows);
    rows.resize(changedRows);
    int round = 0;
    const QString sql = QStringLiteral("UPDATE pjb SET sl = ? WHERE xlh = ? AND sl = ?");
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < changedRows; ++i) {
            const qint64 value = 7000000 + 1000 * round + i % 7;
            if (transaction->execute(sql, {value, rows[i][0], rows[i][1]}) != 0)
                state.SkipWithError("update failed");
            rows[i][1] = value;
        }
        transaction->commit();
    }
}
BENCHMARK(Update10kByHand)->Unit(benchmark::kMillisecond);

// The same statements prepared once on a bare connection.
void Update10kPreparedQuery(benchmark::State& state) {
    QSqlDatabase db = bareConnection();
    QList<std::pair<QString, qint64>> rows;
    {
        QSqlQuery read(db);
        read.exec("SELECT xlh, sl FROM pjb");
        while (read.next() && rows.size() < changedRows)
            rows.append({read.value(0).toString(), read.value(1).toLongLong()});
    }
    QSqlQuery query(db);
    query.prepare("UPDATE pjb SET sl = ? WHERE xlh = ? AND sl = ?");
    int round = 0;
    for (auto _ : state) {
        ++round;
        db.transaction();
        for (auto& [key, old] : rows) {
            const qint64 value = 9000000 + 1000 * round + (old % 7);
            query.addBindValue(value);
            query.addBindValue(key);
            query.addBindValue(old);
            if (!query.exec() || query.numRowsAffected() != 1)
                state.SkipWithError("update failed");
            old = value;
        }
        db.commit();
    }
}
BENCHMARK(Update10kPreparedQuery)->Unit(benchmark::kMillisecond);

void SumForAll1M(benchmark::State& state) {
    auto transaction = GeneratedShop::instance().connect();
    DataStore sales;
    sales.setDefinition(salesDefinition());
    sales.setTransObject(*transaction);
    sales.retrieve();
    qint64 round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sales.setItem(1, "sl", ++round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(sales.getItemDecimal(1, "compute_1"));
    }
    state.counters["rows"] = sales.rowCount();
}
BENCHMARK(SumForAll1M)->Unit(benchmark::kMillisecond);

void SumInSql1M(benchmark::State& state) {
    QSqlDatabase db = bareConnection();
    for (auto _ : state) {
        QSqlQuery query(db);
        query.exec("SELECT SUM(je) FROM khb");
        query.next();
        benchmark::DoNotOptimize(query.value(0));
    }
}
BENCHMARK(SumInSql1M)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    RatioReport::initializeInterleaved(argc, argv);
    GeneratedShop::instance();
    RatioReport::runAll({{"RetrievePartsDataStore", "RetrievePartsBare", 1.5},
                         {"RetrievePartsAfterSort", "RetrievePartsBare", 1.5},
                         {"DropParts/sorted:1", "DropParts/sorted:0", 1.5},
                         {"RetrievePartsBareQuery", "RetrievePartsBare"}});
    benchmark::Shutdown();
    return 0;
}
