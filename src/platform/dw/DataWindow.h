#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/db/ItemView.h"
#include "platform/dw/DataWindowDefinition.h"
#include "platform/dw/DataWindowEvents.h"
#include "platform/dw/RowStatus.h"
#include "platform/dw/RowValues.h"
#include "platform/text/Decimal.h"

namespace platform {

class Transaction;

// The DataWindow engine without a screen: the rows of a DataWindow object in their primary,
// filter and delete buffers with row and item status and original values, retrieve and update
// through a Transaction, filter, sort, find, validation of typed text, and the object's
// properties. The on-screen control shows one; a DataStore is one used without a control.
//
// Rows and columns are numbered from 1 as in the run-time; an out-of-range row or an unknown
// column makes a call fail with -1 (or give null). Calls that change data return 1 on success.
//
// Saving: update() writes the delete buffer first, then the changed and new rows of the
// primary and filter buffers in row order, each row found by its original key and, by the
// definition's where style, the original values of its modified (or all updatable) columns. A
// statement that matches no row fails the update (SQLDBCode -3) rather than overwriting another
// terminal's change. Written rows look saved at once, but stay pending until the transaction
// ends: its COMMIT makes them stored, its ROLLBACK puts every written row, deletion included,
// back as it was before the update, so a retried save writes each row exactly once. With
// AutoCommit on, written rows are stored at once.
class DataWindow : public QObject {
    Q_OBJECT

  public:
    explicit DataWindow(QObject* parent = nullptr);
    // With the DataWindow object `dataObject` (see setDataObject).
    explicit DataWindow(const QString& dataObject, QObject* parent = nullptr);
    ~DataWindow() override;

    // The DataWindow object's name; setting it (from the compiled-in definitions) drops every
    // row and property change. -1 when there is no such object or it is malformed.
    QString dataObject() const;
    int setDataObject(const QString& name);
    // Uses `definition` as the object, as setDataObject does.
    void setDefinition(const DataWindowDefinition& definition);
    // The object as this DataWindow has it, property changes included.
    const DataWindowDefinition& definition() const;
    int columnCount() const;
    // 1-based column number of `name` (any letter case); 0 when unknown.
    int columnIndex(const QString& name) const;

    // The transaction retrieve and update use; the DataWindow does not own it.
    int setTransObject(Transaction& transaction);

    // Replaces all rows (and drops pending deletions) with the SELECT's result, the retrieval
    // arguments bound in declaration order, then applies the filter and the sort. The number
    // of rows in the primary buffer, or -1 (dberror raised).
    int retrieve(const QVariantList& arguments = {});
    // Accepts the pending edit first when `accept`. 1, or -1 after a failed statement (dberror
    // raised; the rows written before it stay pending in the transaction).
    int update(bool accept = true);

    // A new row before `row`, or after the last one for 0, with the columns' initial values;
    // its number, or -1.
    int insertRow(int row);
    // Appends `rows` after the last row as setItem would leave rows inserted and filled: each
    // holds one value per column, already of its column's type; a null item takes the column's
    // initial value, the others count as modified and make the row one the next update inserts.
    // rowsReset is raised once. The number of rows appended.
    int appendRows(std::vector<RowValues> rows);
    // Moves row `row` (0: the current row) to the delete buffer; a new row is dropped instead.
    int deleteRow(int row);
    // Drops every row of every buffer.
    int reset();
    int rowCount() const;
    int filteredCount() const;
    // The outermost group level (1 = outermost) that begins at row `row` of the primary buffer,
    // the first row beginning them all; 0 when none does. Found for every row in one pass per
    // change of the rows.
    int groupBreak(int row) const;
    // Stored rows waiting to be deleted.
    int deletedCount() const;
    // Rows of the primary and filter buffers that the next update writes: changed rows and new
    // rows that were given a value.
    int modifiedCount() const;

    // The item's value as stored in the buffer (null for null), the original value when asked.
    QVariant getItem(int row, int column, DwBuffer buffer = DwBuffer::Primary,
                     bool original = false) const;
    QVariant getItem(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                     bool original = false) const;
    // The items of row `row` of the primary buffer in column order as stored, to be read in
    // place (valid until the row changes); nullptr for a row out of range.
    const RowValues* rowValues(int row) const;
    // Typed reads: text of any column (null for null), numbers of numeric columns (0 for null or
    // text that is not a number), dates of date columns or of date text ("yyyy/mm/dd").
    QString getItemString(int row, int column, DwBuffer buffer = DwBuffer::Primary,
                          bool original = false) const;
    QString getItemString(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                          bool original = false) const;
    double getItemNumber(int row, int column, DwBuffer buffer = DwBuffer::Primary,
                         bool original = false) const;
    double getItemNumber(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                         bool original = false) const;
    Decimal getItemDecimal(int row, int column, DwBuffer buffer = DwBuffer::Primary,
                           bool original = false) const;
    Decimal getItemDecimal(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                           bool original = false) const;
    QDate getItemDate(int row, int column, DwBuffer buffer = DwBuffer::Primary,
                      bool original = false) const;
    QDate getItemDate(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                      bool original = false) const;
    QDateTime getItemDateTime(int row, const QString& column,
                              DwBuffer buffer = DwBuffer::Primary) const;
    // Sets an item of the primary buffer, converted to the column's type (a number for a text
    // column is written as text; text that is not a number fails for a numeric column). The
    // item and row become modified. No validation rule is applied.
    int setItem(int row, int column, const QVariant& value);
    int setItem(int row, const QString& column, const QVariant& value);
    // Amounts without spelling out the QVariant.
    template <std::same_as<Decimal> T>
    int setItem(int row, const QString& column, const T& value) {
        return setItem(row, column, value.toVariant());
    }

    // Column 0 gives the row's status, another column the item's (NotModified or DataModified).
    RowStatus getItemStatus(int row, int column, DwBuffer buffer = DwBuffer::Primary) const;
    // The run-time's transitions: e.g. DataModified -> New gives NewModified, NewModified ->
    // NotModified gives New, New -> NotModified is refused (-1).
    int setItemStatus(int row, int column, DwBuffer buffer, RowStatus status);
    // Every row becomes NotModified and the delete buffer is emptied.
    int resetUpdate();

    // Filter text (an expression; empty shows all rows). setFilter checks the text, filter()
    // applies it to the rows of the primary and filter buffers.
    int setFilter(const QString& expression);
    int filter();
    // Sort text ("pp A,gg A"); sort() applies it to the primary buffer, stably.
    int setSort(const QString& sort);
    int sort();
    // The first row from `start` to `end` (searching backwards when end < start) for which
    // `expression` is true; 0 when none, -1 for a malformed expression.
    int find(const QString& expression, int start, int end) const;
    // The value of `expression` for `row`; null for a malformed one.
    QVariant evaluate(const QString& expression, int row) const;

    // The row highlight: row 0 highlights or clears every row. 1, or -1 for a row out of range.
    int selectRow(int row, bool select);
    bool isSelected(int row) const;
    // The first highlighted row after `row`; 0 when there is none.
    int getSelectedRow(int row) const;

    // Current row and column, and the edit of the current item.
    int getRow() const;
    int setRow(int row);
    int getColumn() const;
    QString getColumnName() const;
    int setColumn(int column);
    int setColumn(const QString& column);
    // The text being typed into the current item; empty when none.
    QString getText() const;
    // Replaces the text being typed into the current item.
    int setText(const QString& text);
    // Drops the text being typed into the current item, which keeps its value. False when
    // nothing was being typed.
    bool discardText();
    // Takes the pending edit into the current item: the edit limit in GBK bytes, the code
    // table, the column's type and validation rule (gettext() is the typed text) are applied,
    // then itemchanged is raised. 1 when taken or nothing is pending; -1 when refused
    // (itemerror raised, the edit stays pending).
    int acceptText();

    // Properties by the run-time's paths (see PropertyTree), values taken literally;
    // "DataWindow.Printer" is the Host's current printer, the one print() prints on.
    QString getProperty(const QString& path) const;
    int setProperty(const QString& path, const QString& value);
    // The run-time's Describe and Modify texts; Describe also takes "Evaluate('expr', row)".
    QString describe(const QString& request) const;
    QString modify(const QString& request);
    // A property's value for `row`: the expression after "~t" evaluated, else the text itself.
    QVariant propertyValue(const QString& path, int row) const;

    // Page of a row and number of pages, once a renderer paginates; 1 and 1 before.
    void setPagination(std::function<int(int row)> pageOf, std::function<int()> pageCount);

    // Events with results, as the run-time's. itemChanged: 0 accept, 1 refuse, 2 refuse and
    // move on. itemError: 0 refuse with the message (shown through the Host when unhandled),
    // 1 refuse silently, 2 accept the value, 3 refuse and move on. dbError: 0 show the
    // platform's message through the Host, 1 show nothing.
    std::function<int(int row, int column, const QString& data)> itemChanged;
    std::function<int(const ItemErrorEvent& event)> itemError;
    std::function<int(const DbErrorEvent& event)> dbError;

  signals:
    // The row set or order changed (retrieve, reset, filter, sort, object switch).
    void rowsReset();
    void rowInserted(int row);
    void rowDeleted(int row);
    void itemValueChanged(int row, int column);
    void propertyChanged(const QString& path);
    void currentRowChanged(int row);
    void selectionChanged();
    void retrieveEnd(int rows);

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform
