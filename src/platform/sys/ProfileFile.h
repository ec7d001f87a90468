#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

// A profile (INI) file held as its raw lines, so that a write changes only the line it must and
// every other byte of the file (comments, blank lines, order, encoding, line ends) stays as it was.
class ProfileFile {
  public:
    // Reads `path` ("\" or "/" as separator). A missing or unreadable file reads as an empty,
    // new UTF-8 file.
    explicit ProfileFile(const QString& path);

    // The value of `key` in `section` (names without regard to letter case, surrounding blanks
    // and one pair of enclosing quotes removed), or nothing when the section or key is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Sets `key` in `section`, creating either when missing. False, with nothing changed, when
    // a name or the value would break the line format (a line break, "=" in the key, "]" in the
    // section) or cannot be written in the file's encoding.
    bool setValue(const QString& section, const QString& key, const QString& value);

    // Writes the file atomically: on failure the file on disk is left as it was. `permissions`,
    // when given, apply to the written file.
    bool save(std::optional<QFileDevice::Permissions> permissions = std::nullopt) const;

  private:
    struct Line {
        QByteArray bytes;  // without the line end
        QByteArray end;    // "\r\n", "\n" or empty on an unterminated last line
    };
    enum class Encoding { Utf8, Gbk };

    QString decode(const QByteArray& bytes) const;
    std::optional<QByteArray> encodeLine(const QString& text) const;
    qsizetype findSection(const QString& section) const;
    qsizetype lastKeyOrHeader(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString& key) const;
    void insertLine(qsizetype at, const QByteArray& bytes);

    QString path_;
    QList<Line> lines_;
    Encoding encoding_ = Encoding::Utf8;
    bool bom_ = false;
    QByteArray lineEnd_ = "\n";
};

}  // namespace platform
