#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "platform/db/Transaction.h"
#include "platform/dw/DataWindowDefinition.h"

// A SQLite file with a table of sales lines of eight columns (zjh, xgsj, pjmc, dj, sl, je, xm,
// rq), keyed by zjh and xgsj as the shop's sales lines are: assemblies of four lines, a few
// hundred part names and customers, a day's date per ten assemblies, a unique time stamp per
// line.
class SalesLines {
  public:
    static constexpr int columns = 8;

    SalesLines();

    // Replaces the lines by `count` new ones.
    void fill(int count);
    // A new connection to the file, AutoCommit off.
    std::unique_ptr<platform::Transaction> connect() const;
    // A plain Qt connection to the file, for the baselines.
    QSqlDatabase bareConnection() const;
    // The list of all lines, updatable, rows found by their key.
    static platform::DataWindowDefinition definition();

  private:
    QTemporaryDir folder_;
    QString file_;
};
