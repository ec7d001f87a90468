#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/dw/DataWindowDefinition.h"
#include "platform/dw/DataWindowEvents.h"
#include "platform/dw/RowBuffers.h"
#include "platform/dw/UpdateStatement.h"

namespace platform {

class Transaction;

// One update of a DataWindow: the delete buffer first, then the changed and new rows of the
// primary and filter buffers in row order. It stops at the first statement that fails or
// matches no stored row and reports it; the rows written before stay pending. A value that its
// column cannot store is reported before anything is written.
class UpdateWriter {
  public:
    UpdateWriter(const DataWindowDefinition& definition, RowBuffers& rows, Transaction& transaction,
                 std::function<void(const DbErrorEvent&)> report);

    // True when every row was written.
    bool run();

  private:
    // False, after reporting the first, when a value to be written does not fit its column.
    bool valuesFit();
    bool writeDeletions();
    bool writeBuffer(DwBuffer buffer);
    // Runs the `inserts` gathered (row number and statement) together and empties the list;
    // false after reporting the first that failed.
    bool insert(std::vector<std::pair<int, UpdateStatement>>& inserts, DwBuffer buffer);
    bool execute(const UpdateStatement& statement, int row, DwBuffer buffer);
    // Raises dberror for the statement of `row` that gave `code`.
    void report(const UpdateStatement& statement, int row, DwBuffer buffer, int code);

    const DataWindowDefinition& definition_;
    RowBuffers& rows_;
    Transaction& transaction_;
    std::function<void(const DbErrorEvent&)> report_;
    QHash<QByteArray, QString> texts_;
};

}  // namespace platform
