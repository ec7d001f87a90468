#include "tableio/ReplacementFile.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// The permissions a new file gets: those of the file it replaces, else read and write for all
// that the umask leaves.
QFileDevice::Permissions permissionsFor(const QString& path) {
    const QFileInfo existing(path);
    if (existing.exists())
        return existing.permissions();
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther},
    };
    for (const auto& [bit, permission] : bits)
        if (!(mask & bit))
            permissions |= permission;
    return permissions;
}

}  // namespace

ReplacementFile::ReplacementFile(const QString& path)
    : path_(QFileInfo(path).absoluteFilePath()), file_(path_ + QStringLiteral(".XXXXXX")) {}

ReplaceResult ReplacementFile::open() {
    const QFileInfo target(path_);
    if (target.isDir() || (target.exists() && !target.isWritable()) || !file_.open())
        return ReplaceResult::CannotOpen;
    // Left uninitialised: every byte is written before it is read.
    block_.reset(new char[blockSize]);
    end_ = block_.get();
    limit_ = end_ + blockSize;
    return ReplaceResult::Ok;
}

void ReplacementFile::flush() {
    const qint64 bytes = end_ - block_.get();
    if (file_.write(block_.get(), bytes) != bytes)
        failed_ = true;
    flushed_ += bytes;
    end_ = block_.get();
}

// A request beyond a block (one long text) gets a block of its size.
void ReplacementFile::makeRoom(qsizetype bytes) {
    flush();
    if (bytes > limit_ - end_) {
        block_.reset(new char[size_t(bytes)]);
        end_ = block_.get();
        limit_ = end_ + bytes;
    }
}

// Bytes of a block or more go to the file as they are, without a copy.
void ReplacementFile::append(QByteArrayView bytes) {
    if (bytes.size() <= limit_ - end_) {
        end_ = std::copy(bytes.begin(), bytes.end(), end_);
        return;
    }
    flush();
    if (bytes.size() < limit_ - end_) {
        end_ = std::copy(bytes.begin(), bytes.end(), end_);
        return;
    }
    if (file_.write(bytes.data(), bytes.size()) != bytes.size())
        failed_ = true;
    flushed_ += bytes.size();
}

void ReplacementFile::overwrite(qint64 at, QByteArrayView bytes) {
    if (at >= flushed_) {
        std::memcpy(block_.get() + (at - flushed_), bytes.data(), size_t(bytes.size()));
        return;
    }
    flush();
    if (!file_.seek(at) || file_.write(bytes.data(), bytes.size()) != bytes.size() ||
        !file_.seek(flushed_))
        failed_ = true;
}

ReplaceResult ReplacementFile::commit() {
    flush();
    if (failed_ || !file_.flush() || !file_.setPermissions(permissionsFor(path_)))
        return ReplaceResult::CannotWrite;
    file_.close();
    if (std::rename(QFile::encodeName(file_.fileName()).constData(),
                    QFile::encodeName(path_).constData()) != 0)
        return ReplaceResult::CannotWrite;
    file_.setAutoRemove(false);
    return ReplaceResult::Ok;
}
