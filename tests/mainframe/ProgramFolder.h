#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary program directory, the working directory for as long as it lives, since the
// frame and its dialogs read pb.ini by its bare name.
class ProgramFolder {
  public:
    ProgramFolder();
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // True when the folder was made and is the working directory.
    bool isCurrent() const;
    QString path() const;
    QString filePath(const QString& name) const;
    // Writes the folder's pb.ini; fails the test when it cannot.
    void writeSettings(const QByteArray& text) const;

  private:
    QTemporaryDir folder;
    QString previous;
    bool current = false;
};
