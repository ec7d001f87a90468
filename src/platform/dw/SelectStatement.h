#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace platform {

// A retrieve SELECT with named arguments (":s_xm") turned into the `?` form that Transaction
// binds. Names inside quoted literals and "::" casts are left alone.
class SelectStatement {
  public:
    // `argumentNames` are the definition's retrieval arguments, in order.
    SelectStatement(const QString& select, const QStringList& argumentNames);

    QString sql() const { return sql_; }
    // Argument names used but not declared; empty when the statement is sound.
    QStringList unknownArguments() const { return unknown_; }
    // The values to bind for `arguments` given in declaration order (one per use).
    QVariantList parameters(const QVariantList& arguments) const;

  private:
    QString sql_;
    QList<int> uses_;
    QStringList unknown_;
};

}  // namespace platform
