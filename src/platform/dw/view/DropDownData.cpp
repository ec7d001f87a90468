#include "platform/dw/view/DropDownData.h"

#include "platform/dw/DataStore.h"
#include "platform/dw/DataWindowDefinition.h"

namespace platform {

struct DropDownData::List {
    DataStore rows;
    bool retrieved = false;
};

DropDownData::DropDownData() = default;

DropDownData::~DropDownData() = default;

void DropDownData::reset(const DataWindowDefinition& definition) {
    lists_.clear();
    for (int i = 0; i < definition.columns.size(); ++i) {
        const EditStyle& edit = definition.columns[i].edit;
        if (edit.kind != EditStyle::Kind::DropDownDataWindow)
            continue;
        auto list = std::make_unique<List>();
        list->rows.setDataObject(edit.dataWindow);
        lists_.emplace(i + 1, std::move(list));
    }
}

bool DropDownData::retrieve(Transaction& transaction) {
    bool any = false;
    for (auto& [column, list] : lists_) {
        if (list->retrieved)
            continue;
        list->rows.setTransObject(transaction);
        list->retrieved = list->rows.retrieve() >= 0;
        any = any || list->retrieved;
    }
    return any;
}

QList<CodeTableEntry> DropDownData::choices(const DataWindowDefinition& definition,
                                            int column) const {
    const EditStyle& edit = definition.columns[column - 1].edit;
    const DataStore* rows = child(column);
    if (!rows)
        return edit.codeTable;
    QList<CodeTableEntry> choices;
    choices.reserve(rows->rowCount());
    for (int row = 1; row <= rows->rowCount(); ++row)
        choices.append(
            {rows->getItemString(row, edit.displayColumn), rows->getItem(row, edit.dataColumn)});
    return choices;
}

DataStore* DropDownData::child(int column) const {
    const auto found = lists_.find(column);
    return found == lists_.end() ? nullptr : &found->second->rows;
}

}  // namespace platform
