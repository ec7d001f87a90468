#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <optional>

// Whole-file access for the exchange formats. `Status` is a format's own result enum, which
// names at least Ok, CannotOpen, Empty and CannotWrite.

// Writes `bytes` as all of `path`; the file is replaced only once every byte is written.
template <typename Status>
Status writeWholeFile(const QString& path, QByteArrayView bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::CannotOpen;
    file.write(bytes.data(), bytes.size());
    return file.commit() ? Status::Ok : Status::CannotWrite;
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
