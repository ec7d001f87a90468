#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <optional>

#include "tableio/ReplacementFile.h"

// Whole-file access for the exchange formats. `Status` is a format's own result enum, which
// names at least Ok, CannotOpen, Empty and CannotWrite.

// Writes `parts` one after the other as all of `path`, replacing it only once every byte is
// written (ReplacementFile); like any program's export it is left to the system to flush, not
// forced to disk.
ReplaceResult replaceWholeFile(const QString& path, std::initializer_list<QByteArrayView> parts);

// A format's own result for the replacement of its file.
template <typename Status>
Status statusOf(ReplaceResult result) {
    switch (result) {
        case ReplaceResult::Ok:
            return Status::Ok;
        case ReplaceResult::CannotOpen:
            return Status::CannotOpen;
        case ReplaceResult::CannotWrite:
            break;
    }
    return Status::CannotWrite;
}

template <typename Status>
Status writeWholeFile(const QString& path, std::initializer_list<QByteArrayView> parts) {
    return statusOf<Status>(replaceWholeFile(path, parts));
}

template <typename Status>
Status writeWholeFile(const QString& path, QByteArrayView bytes) {
    return writeWholeFile<Status>(path, {bytes});
}

// Reads all of `path` into `bytes`; the failure when it cannot be opened or holds nothing.
template <typename Status>
std::optional<Status> readWholeFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Status::CannotOpen;
    bytes = file.readAll();
    if (bytes.isEmpty())
        return Status::Empty;
    return std::nullopt;
}
