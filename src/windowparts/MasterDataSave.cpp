#include "windowparts/MasterDataSave.h"

#include "platform/dw/view/DataWindowControl.h"
#include "platform/sys/Host.h"
#include "signon/globals.h"

int appendRow(platform::DataWindowControl& dw) {
    const int row = dw.rowCount() + 1;
    dw.insertRow(0);
    dw.setRow(row);
    dw.scrollToRow(dw.getRow());
    return row;
}

void deleteCurrentRow(platform::DataWindowControl& dw, const QString& nameColumn) {
    const int r = dw.getRow();
    if (r < 1 || !confirmDelete(dw.getItemString(r, nameColumn)))
        return;
    dw.deleteRow(r);
}

bool saveRows(platform::DataWindowControl& dw, const QString& failure) {
    QString reason;
    if (updateAndCommit(dw, reason)) {
        platform::host().messageBox(QStringLiteral("提示"), QStringLiteral("数据保存成功!"));
        return true;
    }
    showSaveFailure(failure, reason);
    return false;
}

bool updateAndCommit(platform::DataWindowControl& dw, QString& reason) {
    platform::Transaction& sqlca = globals().sqlca;
    reason.clear();
    if (dw.update() == 1) {
        if (sqlca.commit() == 0)
            return true;
        reason = sqlca.SQLErrText;
    }
    sqlca.rollback();
    return false;
}

void showSaveFailure(const QString& failure, const QString& reason) {
    platform::host().messageBox(QStringLiteral("错误"),
                                reason.isEmpty() ? failure : failure + u'\n' + reason,
                                platform::Icon::StopSign);
}

CloseAnswer askToSave(platform::DataWindowControl& dw, const QString& failure) {
    dw.acceptText();
    if (dw.deletedCount() == 0 && dw.modifiedCount() == 0)
        return CloseAnswer::NothingPending;
    const int answer =
        platform::host().messageBox(QStringLiteral("退出"), QStringLiteral("数据未保存！是否存盘?"),
                                    platform::Icon::Question, platform::Buttons::YesNoCancel, 1);
    if (answer == 1)
        return saveRows(dw, failure) ? CloseAnswer::Saved : CloseAnswer::SaveFailed;
    return answer == 2 ? CloseAnswer::Discarded : CloseAnswer::Stay;
}

int refusesClose(CloseAnswer answer) {
    return answer == CloseAnswer::SaveFailed || answer == CloseAnswer::Stay ? 1 : 0;
}

bool confirmDelete(const QString& name) {
    if (name.isNull())
        return false;
    return platform::host().messageBox(QStringLiteral("删除！"),
                                       QStringLiteral("确实删除*") + name + QStringLiteral("*吗?"),
                                       platform::Icon::Question, platform::Buttons::YesNo, 2) == 1;
}
