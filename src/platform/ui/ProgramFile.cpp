#include "platform/ui/ProgramFile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/sys/Paths.h"

namespace platform {

QString findProgramFile(const QString& name) {
    if (name.trimmed().isEmpty())
        return {};
    const QFileInfo exact(QDir::current(), localPath(name));
    if (exact.isFile())
        return exact.filePath();
    const QDir folder = exact.dir();
    if (!folder.exists())
        return {};
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString& entry : entries) {
        if (entry.compare(exact.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return {};
}

}  // namespace platform
