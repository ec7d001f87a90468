#pragma once

#include <QString>

namespace platform {
class DataWindowControl;
}

// The row buttons and the save, delete and close questions that the master-data windows
// (parts, suppliers, brands) share, on the one transaction sqlca.

// Appends an empty row to `dw` and makes it the current row, scrolled into view; returns its
// number.
int appendRow(platform::DataWindowControl& dw);

// Deletes the current row of `dw` once confirmDelete agreed on its `nameColumn`; without a
// current row nothing is asked or deleted.
void deleteCurrentRow(platform::DataWindowControl& dw, const QString& nameColumn);

// Updates `dw`; COMMIT and "数据保存成功!" when the update succeeds, otherwise ROLLBACK and
// `failure` under "错误", the rows keeping every change for a retry. True when saved.
bool saveRows(platform::DataWindowControl& dw, const QString& failure);

// Updates `dw` and commits; false, rolled back, when either fails. `reason` is then the
// database's text of a failed COMMIT (full disk, read-only file, lock), else empty: a failed
// update has told its own under "数据库错误".
bool updateAndCommit(platform::DataWindowControl& dw, QString& reason);
// `failure` under "错误", with the database's `reason` on the line below when there is one.
void showSaveFailure(const QString& failure, const QString& reason);

// What the question before closing decided.
enum class CloseAnswer { NothingPending, Saved, SaveFailed, Discarded, Stay };

// Takes the pending edit into `dw`; when rows are changed or deleted, asks "数据未保存！是否存盘?"
// under "退出" with the answers save (the default), discard and stay, and saves on the first
// (`failure` being the message of a failed save).
CloseAnswer askToSave(platform::DataWindowControl& dw, const QString& failure);

// The close event's result for an answer: 1 refuses the close.
int refusesClose(CloseAnswer answer);

// Asks "确实删除*" + name + "*吗?" under "删除！", keeping being the default. A null name asks
// nothing and confirms nothing, as a question built from NULL is never shown.
bool confirmDelete(const QString& name);
