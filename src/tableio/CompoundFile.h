#pragma once

#include <QByteArray>
#include <QString>

namespace tableio {

// An OLE2 compound document (version 3, 512-byte sectors) holding one stream in its root
// storage, as Excel 5 keeps its workbook. Written in this order: the header, the stream's
// sectors, one directory sector (root entry and the stream's entry), the FAT sectors and, when
// the FAT outgrows the header's 109 slots (a stream beyond about 6.8 MB), the DIFAT sectors.
// The stream is padded to at least 4096 bytes so that no mini stream is needed.
class CompoundFile {
  public:
    // The size of the header, which Frame::head is.
    static constexpr int headerSize = 512;

    // What goes before and after a stream's bytes to make the whole file. Both depend only on
    // the stream's size, so the stream may be written before them.
    struct Frame {
        QByteArray head;
        QByteArray tail;
    };

    // The frame of a file holding a stream of `bytes` bytes under `name` (at most 31
    // characters).
    static Frame frame(const QString& name, qsizetype bytes);
};

}  // namespace tableio
