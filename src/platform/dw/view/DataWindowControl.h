#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <concepts>
#include <functional>
#include <memory>

#include "platform/dw/DataWindow.h"
#include "platform/dw/DataWindowEvents.h"
#include "platform/dw/view/RowFocusIndicator.h"
#include "platform/text/Decimal.h"

namespace platform {

class Transaction;

// The DataWindow control: shows a DataWindow object (grid, tabular, freeform, group or external)
// with its rows, edits the current item in place with the column's edit style, and raises the
// run-time's events. The engine underneath is a DataWindow (dataWindow()); the verbs the windows
// call are forwarded, so window code reads dw_1->retrieve(), dw_1->setItem(...); the rest of the
// DataWindow's API is reached through dataWindow().
//
// Events, in the run-time's order. A left press raises clicked (row 0 on the heading, the
// footer, the summary or empty space) and then, unless clicked returns 1, moves the focus to the
// clicked row and column: the pending edit is accepted (itemchanged, or itemerror with the focus
// kept in the cell), rowfocuschanging (which may refuse), rowfocuschanged, itemfocuschanged. The
// second press of a double-click raises doubleclicked only. A right press raises rbuttondown and
// leaves the current row as it is. Positions (xpos, ypos) are pixels from the control's top-left;
// `dwo` names the object under the pointer ("datawindow" for none).
//
// DataWindow.Print.Preview = yes shows the printed pages in the control, scrollable, zoomed by
// DataWindow.Print.Preview.Zoom (percent).
class DataWindowControl : public QAbstractScrollArea {
    Q_OBJECT

  public:
    explicit DataWindowControl(QWidget* parent = nullptr);
    // Names the control (objectName and accessible name) as the window calls it: "dw_1".
    explicit DataWindowControl(const QString& name, QWidget* parent = nullptr);
    ~DataWindowControl() override;

    DataWindow& dataWindow();
    const DataWindow& dataWindow() const;

    // The DataWindow object by name (1), or -1 when there is none; the rows, the highlight and
    // the drop-down lists start afresh.
    QString dataObject() const;
    int setDataObject(const QString& name);
    int setTransObject(Transaction& transaction);

    // Retrieves the rows; the drop-down DataWindows of the columns are retrieved with the first
    // retrieve, before its rows, and keep their rows afterwards. retrieveend follows.
    int retrieve(const QVariantList& arguments = {});
    int update(bool accept = true);
    int insertRow(int row);
    int deleteRow(int row);
    int reset();
    int rowCount() const;
    int deletedCount() const;
    int modifiedCount() const;

    QVariant getItem(int row, int column, DwBuffer buffer = DwBuffer::Primary,
                     bool original = false) const;
    QVariant getItem(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                     bool original = false) const;
    QString getItemString(int row, int column, DwBuffer buffer = DwBuffer::Primary,
                          bool original = false) const;
    QString getItemString(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                          bool original = false) const;
    double getItemNumber(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                         bool original = false) const;
    Decimal getItemDecimal(int row, const QString& column, DwBuffer buffer = DwBuffer::Primary,
                           bool original = false) const;
    int setItem(int row, int column, const QVariant& value);
    int setItem(int row, const QString& column, const QVariant& value);
    template <std::same_as<Decimal> T>
    int setItem(int row, const QString& column, const T& value) {
        return setItem(row, column, value.toVariant());
    }

    int setFilter(const QString& expression);
    int filter();
    int setSort(const QString& sort);
    int sort();

    // The current row and column. setRow, setColumn and scrollToRow move the focus as the
    // operator does: the pending edit is accepted first and rowfocuschanging may refuse (-1).
    int getRow() const;
    int setRow(int row);
    int setColumn(int column);
    int setColumn(const QString& column);
    // Makes `row` current and scrolls it into view; 0 and rows past the end mean the first and
    // the last row.
    int scrollToRow(int row);
    // The row and column of the last left press; 0 when it hit no row or no column.
    int getClickedRow() const;
    int getClickedColumn() const;

    int setText(const QString& text);
    int acceptText();

    int selectRow(int row, bool select);
    void setRowFocusIndicator(RowFocusIndicator indicator);
    RowFocusIndicator rowFocusIndicator() const;
    // The column's tab order (0: not editable); the previous order, or -1 for an unknown column.
    int setTabOrder(const QString& column, int order);
    // Stops (false) and resumes (true) drawing while a script changes many rows.
    int setRedraw(bool redraw);

    QString describe(const QString& request) const;
    QString modify(const QString& request);

    // Prints the pages through the Host with the print properties (copies, collation, page
    // range, even/odd pages, print to file): 1, or -1. Without Print.DocumentName the job is
    // named by the title of the window the control sits in, followed by `number`, the number
    // of the sheet printed, where it has one.
    int print(const QString& number = QString());

    // The row shown at the top of the rows; 0 when there are none.
    int firstVisibleRow() const;
    // The rectangle of the column object of `column` in `row`, in viewport pixels; empty when
    // the column is not shown.
    QRect itemRect(int row, const QString& column) const;
    // Whether the operator can edit the item: a tab order, not display only, shown, not
    // protected.
    bool takesInput(int row, const QString& column) const;
    // The in-place editor of the current item; nullptr when the current item takes no input.
    QWidget* editor() const;

    // Event handlers (see above). clicked and rowfocuschanging return 1 to stop the focus move;
    // itemchanged, itemerror and dberror answer as DataWindow's handlers do.
    std::function<int(int xpos, int ypos, int row, const QString& dwo)> clicked;
    std::function<void(int xpos, int ypos, int row, const QString& dwo)> doubleClicked;
    std::function<void(int xpos, int ypos, int row, const QString& dwo)> rButtonDown;
    std::function<int(int row, int column, const QString& data)> itemChanged;
    std::function<int(const ItemErrorEvent& event)> itemError;
    std::function<void(int row, int column)> itemFocusChanged;
    std::function<int(int currentRow, int newRow)> rowFocusChanging;
    std::function<void(int row)> rowFocusChanged;
    std::function<void(int rows)> retrieveEnd;
    std::function<int(const DbErrorEvent& event)> dbError;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace platform
