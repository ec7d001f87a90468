#include "tableio/CompoundFile.h"

#include <QList>
#include <QtEndian>

#include <algorithm>

namespace tableio {

namespace {

constexpr int sectorSize = CompoundFile::headerSize;
constexpr int entriesPerFatSector = sectorSize / 4;
constexpr int headerFatSlots = 109;
// A DIFAT sector lists 127 FAT sectors; its last slot points to the next DIFAT sector.
constexpr int fatSlotsPerDifatSector = entriesPerFatSector - 1;
// Streams below this size would belong in the mini stream.
constexpr int miniStreamCutoff = 4096;
constexpr int directoryEntrySize = 128;

constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 fatSector = 0xFFFFFFFD;
constexpr quint32 difatSector = 0xFFFFFFFC;
constexpr quint32 noStream = 0xFFFFFFFF;

void put16(QByteArray& bytes, int at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}

void put32(QByteArray& bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

void append32(QByteArray& bytes, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

int sectorsFor(qsizetype bytes) {
    return int((bytes + sectorSize - 1) / sectorSize);
}

// How many FAT and DIFAT sectors a file of `used` other sectors needs: the FAT must also
// describe its own sectors and the DIFAT's.
struct Allocation {
    int fat = 0;
    int difat = 0;
};

Allocation allocate(int used) {
    Allocation a;
    for (;;) {
        const int total = used + a.fat + a.difat;
        const int fat = (total + entriesPerFatSector - 1) / entriesPerFatSector;
        const int difat =
            fat <= headerFatSlots
                ? 0
                : (fat - headerFatSlots + fatSlotsPerDifatSector - 1) / fatSlotsPerDifatSector;
        if (fat == a.fat && difat == a.difat)
            return a;
        a = {fat, difat};
    }
}

QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
    QByteArray entry(directoryEntrySize, '\0');
    const QString cut = name.left(31);
    for (int i = 0; i < cut.size(); ++i)
        put16(entry, 2 * i, cut[i].unicode());
    put16(entry, 64, quint16(name.isEmpty() ? 0 : 2 * (cut.size() + 1)));
    entry[66] = char(type);
    entry[67] = 1;  // black: a tree of one node is trivially balanced
    put32(entry, 68, noStream);
    put32(entry, 72, noStream);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

QByteArray directory(const QString& name, quint32 streamSize) {
    constexpr quint8 stream = 2;
    constexpr quint8 root = 5;
    QByteArray sector = directoryEntry(QStringLiteral("Root Entry"), root, 1, endOfChain, 0);
    sector += directoryEntry(name, stream, noStream, 0, streamSize);
    for (int i = 2; i < sectorSize / directoryEntrySize; ++i)
        sector += directoryEntry(QString(), 0, noStream, 0, 0);
    return sector;
}

QByteArray header(int fatCount, quint32 directoryStart, const QList<quint32>& fatSectors,
                  quint32 firstDifat, int difatCount) {
    QByteArray h(sectorSize, '\0');
    const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    h.replace(0, signature.size(), signature);
    put16(h, 24, 0x003E);  // minor version
    put16(h, 26, 0x0003);  // major version 3: 512-byte sectors
    put16(h, 28, 0xFFFE);  // little-endian
    put16(h, 30, 9);       // sector size 2^9
    put16(h, 32, 6);       // mini sector size 2^6
    put32(h, 44, quint32(fatCount));
    put32(h, 48, directoryStart);
    put32(h, 56, miniStreamCutoff);
    put32(h, 60, endOfChain);  // no mini FAT
    put32(h, 68, firstDifat);
    put32(h, 72, quint32(difatCount));
    for (int i = 0; i < headerFatSlots; ++i)
        put32(h, 76 + 4 * i, i < fatSectors.size() ? fatSectors[i] : freeSector);
    return h;
}

}  // namespace

CompoundFile::Frame CompoundFile::frame(const QString& name, qsizetype bytes) {
    const qsizetype streamSize = std::max<qsizetype>(bytes, miniStreamCutoff);
    const int streamSectors = sectorsFor(streamSize);

    const quint32 directoryStart = quint32(streamSectors);
    const Allocation a = allocate(streamSectors + 1);
    const quint32 firstFat = directoryStart + 1;
    const quint32 firstDifat = firstFat + quint32(a.fat);

    QList<quint32> fatSectors;
    for (int i = 0; i < a.fat; ++i)
        fatSectors << firstFat + quint32(i);

    QByteArray fat;
    fat.reserve(qsizetype(a.fat) * sectorSize);
    for (int s = 0; s < streamSectors; ++s)
        append32(fat, s + 1 < streamSectors ? quint32(s + 1) : endOfChain);
    append32(fat, endOfChain);  // the directory
    for (int i = 0; i < a.fat; ++i)
        append32(fat, fatSector);
    for (int i = 0; i < a.difat; ++i)
        append32(fat, difatSector);
    while (fat.size() < qsizetype(a.fat) * sectorSize)
        append32(fat, freeSector);

    QByteArray difat;
    for (int d = 0; d < a.difat; ++d) {
        for (int slot = 0; slot < fatSlotsPerDifatSector; ++slot) {
            const int index = headerFatSlots + d * fatSlotsPerDifatSector + slot;
            append32(difat, index < fatSectors.size() ? fatSectors[index] : freeSector);
        }
        append32(difat, d + 1 < a.difat ? firstDifat + quint32(d + 1) : endOfChain);
    }

    Frame frame;
    frame.head =
        header(a.fat, directoryStart, fatSectors, a.difat ? firstDifat : endOfChain, a.difat);
    frame.tail.reserve(qsizetype(2 + a.fat + a.difat) * sectorSize);
    frame.tail.append(qsizetype(streamSectors) * sectorSize - bytes, '\0');
    frame.tail += directory(name, quint32(streamSize));
    frame.tail += fat;
    frame.tail += difat;
    return frame;
}

}  // namespace tableio
