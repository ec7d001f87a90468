#include "ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

ProgramFolder::ProgramFolder() : previous(QDir::currentPath()) {
    current = folder.isValid() && QDir::setCurrent(folder.path());
}

ProgramFolder::~ProgramFolder() {
    QDir::setCurrent(previous);
}

bool ProgramFolder::isCurrent() const {
    return current;
}

QString ProgramFolder::path() const {
    return folder.path();
}

QString ProgramFolder::filePath(const QString& name) const {
    return folder.filePath(name);
}

void ProgramFolder::writeSettings(const QByteArray& text) const {
    QFile file(filePath(QStringLiteral("pb.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
    file.write(text);
}
