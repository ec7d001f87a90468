#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// A profile (INI) file held as its lines, so that a write changes only the line it must. The
// file is read in the encoding it has (GBK unless it shows otherwise, see textForm) and always
// written in GBK, the encoding its values are in: every other line of a GBK file (comments,
// blank lines, order, line ends) stays byte for byte as it was, and the lines of a file in
// another encoding keep their text.
class ProfileFile {
  public:
    // Reads `path` ("\" or "/" as separator). A missing or unreadable file reads as empty.
    explicit ProfileFile(const QString& path);

    // The value of `key` in `section` (names without regard to letter case, surrounding blanks
    // and one pair of enclosing quotes removed), or nothing when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Sets `key` in `section`, creating either when missing. False, with nothing changed, when
    // a name or the value would break the line format (a line break, "=" in the key, "]" in the
    // section) or GBK cannot hold it.
    bool setValue(const QString& section, const QString& key, const QString& value);

    // Writes the file atomically: on failure the file on disk is left as it was. False when GBK
    // cannot hold a line read from a file in another encoding. `permissions`, when given, apply
    // to the written file.
    bool save(std::optional<QFileDevice::Permissions> permissions = std::nullopt) const;

  private:
    struct Line {
        QString text;                     // without the line end
        std::optional<QByteArray> bytes;  // the GBK bytes written for it, if GBK holds the text
        QByteArray end;                   // "\r\n", "\n" or empty on an unterminated last line
    };

    qsizetype findSection(const QString& section) const;
    qsizetype lastKeyOrHeader(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString& key) const;
    void insertLine(qsizetype at, const QString& text, const QByteArray& bytes);

    QString path_;
    QList<Line> lines_;
    QByteArray lineEnd_ = "\n";
};

}  // namespace platform
