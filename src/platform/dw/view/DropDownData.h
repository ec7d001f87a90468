#pragma once

#include <QList>

#include <map>
#include <memory>

#include "platform/dw/EditStyle.h"

namespace platform {

class DataStore;
struct DataWindowDefinition;
class Transaction;

// The rows of the drop-down DataWindows of a DataWindow's columns, one DataStore per column.
// They are retrieved with the first retrieve of their host and keep their rows afterwards.
class DropDownData {
  public:
    DropDownData();
    ~DropDownData();

    // Drops every list and makes an empty one for each drop-down DataWindow column.
    void reset(const DataWindowDefinition& definition);
    // Retrieves the lists that have not been retrieved yet; true when one of them was.
    bool retrieve(Transaction& transaction);
    // What column `column` (1-based) offers: its code table, or its drop-down DataWindow's rows
    // as display and data values.
    QList<CodeTableEntry> choices(const DataWindowDefinition& definition, int column) const;
    // The drop-down DataWindow of column `column`; nullptr when the column has none.
    DataStore* child(int column) const;

  private:
    struct List;
    std::map<int, std::unique_ptr<List>> lists_;
};

}  // namespace platform
