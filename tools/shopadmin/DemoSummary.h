#pragma once

#include <QList>
#include <QStringList>

#include "DemoStaff.h"

namespace shopadmin {

// What the demo loaded, for the tool's report.
struct DemoSummary {
    QList<DemoOperator> operators;  // the staff besides the first administrator
    int categories = 0;
    int parts = 0;
    int partsWithoutStock = 0;
    int partsBelowZero = 0;
    int suppliers = 0;
    int sales = 0;
    int salesLines = 0;
    int outstandingSales = 0;
    int transfers = 0;
    int deliveries = 0;
    int supplierReturns = 0;
    int movements = 0;
    int repairs = 0;
    int openRepairs = 0;
    int configurations = 0;
};

}  // namespace shopadmin
