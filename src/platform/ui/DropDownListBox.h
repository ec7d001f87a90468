#pragma once

#include <QComboBox>

namespace platform {

// A drop-down list. selectionchanged(index) is raised only when the operator chooses an item
// (index from 1); setting the text or the selection from the program raises nothing. Its list
// opens wide enough for its longest item, however narrow the field.
class DropDownListBox : public QComboBox {
    Q_OBJECT
  public:
    explicit DropDownListBox(const QString& name, QWidget* parent = nullptr);

    QString text() const;
    // Selects the item with that text; in an editable list any text may be set.
    void setText(const QString& text);
    // Selects the item (from 1; 0 clears the selection). Returns the index, or -1 if none.
    int selectItem(int index);
    // Index (from 1) of the first item with that text, 0 when none.
    int findItem(const QString& text) const;
    void reset();

    void showPopup() override;

  signals:
    void selectionchanged(int index);

  private:
    void showBeginning();
};

}  // namespace platform
