#include "tableio/WholeFile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <cstdio>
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

ReplaceResult replaceWholeFile(const QString& path, std::initializer_list<QByteArrayView> parts) {
    const QFileInfo target(path);
    if (target.isDir() || (target.exists() && !target.isWritable()))
        return ReplaceResult::CannotOpen;
    QTemporaryFile file(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return ReplaceResult::CannotOpen;
    for (QByteArrayView part : parts)
        if (file.write(part.data(), part.size()) != part.size())
            return ReplaceResult::CannotWrite;
    if (!file.flush() || !file.setPermissions(permissionsFor(path)))
        return ReplaceResult::CannotWrite;
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return ReplaceResult::CannotWrite;
    file.setAutoRemove(false);
    return ReplaceResult::Ok;
}
