#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTemporaryFile>

#include <memory>

enum class ReplaceResult { Ok, CannotOpen, CannotWrite };

// A file written front to back in blocks that replaces `path` only once every byte is written:
// the bytes go to a temporary file beside it, renamed over `path` by commit(). Left without a
// commit, the temporary file is removed and `path` stays whole. Memory holds one block, so a
// file of any length is written with the same memory.
class ReplacementFile {
  public:
    static constexpr qsizetype blockSize = 1 << 20;

    explicit ReplacementFile(const QString& path);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    ReplaceResult open();
    // At least `bytes` bytes to write into after those written; wrote() tells where they end.
    char* room(qsizetype bytes) {
        if (limit_ - end_ < bytes)
            makeRoom(bytes);
        return end_;
    }
    void wrote(char* end) { end_ = end; }
    void append(QByteArrayView bytes);
    // Bytes written so far.
    qint64 size() const { return flushed_ + (end_ - block_.get()); }
    // Writes `bytes` again over those written from `at` on: a header whose values are known
    // only once the rest is written.
    void overwrite(qint64 at, QByteArrayView bytes);
    // Every byte written, the file takes the place of `path`.
    ReplaceResult commit();

  private:
    void makeRoom(qsizetype bytes);
    void flush();

    QString path_;
    QTemporaryFile file_;
    std::unique_ptr<char[]> block_;
    char* end_ = nullptr;
    char* limit_ = nullptr;
    qint64 flushed_ = 0;
    bool failed_ = false;
};
