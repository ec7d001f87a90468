#include "tableio/WholeFile.h"

ReplaceResult replaceWholeFile(const QString& path, std::initializer_list<QByteArrayView> parts) {
    ReplacementFile file(path);
    if (file.open() != ReplaceResult::Ok)
        return ReplaceResult::CannotOpen;
    for (QByteArrayView part : parts)
        file.append(part);
    return file.commit();
}
