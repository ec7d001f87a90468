#include "platform/dw/TextCheck.h"

#include "platform/dw/Expression.h"
#include "platform/text/Gbk.h"

namespace platform {

namespace {

TextCheck refused(const ColumnDefinition& column, const QString& text) {
    TextCheck result;
    result.message = column.validationMessage.isEmpty() ? TextCheck::standardMessage(text)
                                                        : column.validationMessage;
    return result;
}

bool choosesFromList(const EditStyle& edit) {
    switch (edit.kind) {
        case EditStyle::Kind::DropDownList:
        case EditStyle::Kind::RadioButtons:
            return !edit.allowEdit;
        case EditStyle::Kind::CheckBox:
            return true;
        default:
            return false;
    }
}

// The data text of a typed or chosen text: code tables and check boxes map to their values.
std::optional<QString> dataText(const EditStyle& edit, const QString& text) {
    if (edit.kind == EditStyle::Kind::CheckBox) {
        for (const QVariant& value : {edit.checkedValue, edit.uncheckedValue}) {
            if (value.toString() == text)
                return text;
        }
        return std::nullopt;
    }
    if (edit.codeTable.isEmpty())
        return text;
    if (const std::optional<QVariant> data = edit.dataOf(text))
        return data->toString();
    if (choosesFromList(edit))
        return std::nullopt;
    return text;
}

}  // namespace

TextCheck TextCheck::check(const ColumnDefinition& column, int columnNumber, const QString& text,
                           RowContext& context, int row) {
    const std::optional<QString> data = dataText(column.edit, text);
    if (!data)
        return refused(column, text);
    const int limit = column.editLimit();
    if (limit > 0 && gbkLength(*data) > limit)
        return refused(column, text);
    if (column.type.kind == ColumnType::Kind::Char && !isStorableText(*data))
        return refused(column, text);
    const std::optional<QVariant> value = column.type.fromText(*data);
    if (!value || !column.type.fits(*value))
        return refused(column, text);
    if (!column.validation.trimmed().isEmpty()) {
        bool passes = false;
        context.setEdit(row, columnNumber, text, *value);
        try {
            passes = Expression::compile(column.validation, context).isTrue(context, row);
        } catch (const ExpressionError&) {
            passes = false;
        }
        context.clearEdit();
        if (!passes)
            return refused(column, text);
    }
    TextCheck result;
    result.accepted = true;
    result.value = *value;
    return result;
}

QString TextCheck::standardMessage(const QString& text) {
    return QStringLiteral("输入的“%1”不符合要求，请重新输入！").arg(text);
}

}  // namespace platform
