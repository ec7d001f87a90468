#pragma once

#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include "platform/dw/DataWindow.h"

// Appends a row with `values` in column order, as a retrieve would have brought it.
inline void addRow(platform::DataWindow& report, const QVariantList& values) {
    const int row = report.insertRow(0);
    ASSERT_GT(row, 0);
    for (int column = 1; column <= values.size(); ++column)
        ASSERT_EQ(report.setItem(row, column, values[column - 1]), 1)
            << "row " << row << " column " << column;
}

// Income report rows: `groups` assemblies "A001".., each with `linesPerGroup` lines of 100.50.
inline void addAssemblies(platform::DataWindow& report, int groups, int linesPerGroup) {
    for (int g = 1; g <= groups; ++g) {
        for (int line = 0; line < linesPerGroup; ++line)
            addRow(report, {QStringLiteral("A%1").arg(g, 3, 10, QLatin1Char('0')),
                            QStringLiteral("客户%1").arg(g), QStringLiteral("100.50"),
                            QStringLiteral("2005/02/15"), QStringLiteral("张三")});
    }
}
