#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

#include "platform/dw/DataWindow.h"
#include "tableio/DbaseFile.h"
#include "tableio/TableImport.h"

using tableio::DbaseFile;

namespace {

// Fixed seed and count: a failure repeats, and a run stays well under a minute even under the
// sanitizers.
constexpr unsigned seed = 20240102;
constexpr int rounds = 1000;

QByteArray textSeed() {
    return QByteArray(
        "\t100001\t\xD6\xF7\xB0\xE5\tIntel\ti5\t1099.00\t900.00\t10\t8\t2024/01/02"
        "\t3y\t\t\t\t\tagent\tCPU\t950.00\r\n"
        "\t100002\tCPU\tAMD\tR5\t-5.50\t\t0\t-1\t\t\t\t\t\t\t\t\t\n");
}

QByteArray dbaseSeed(const QString& path) {
    DbaseFile file;
    file.fields = {{"COMPUTE_00", 'C', 1, 0}, {"XLH", 'C', 12, 0}, {"PJMC", 'C', 16, 0},
                   {"PP", 'C', 16, 0},        {"GG", 'C', 40, 0},  {"DJ", 'N', 18, 2},
                   {"IN_PRICE", 'N', 18, 2},  {"JKL", 'N', 11, 0}, {"SL", 'N', 11, 0},
                   {"JKSJ", 'D', 8, 0}};
    file.records = {{"", "100001", "\xD6\xF7\xB0\xE5", "Intel", "i5", "1099.00", "900.00", "10",
                     "8", "20240102"},
                    {"", "100002", "CPU", "AMD", "R5", "-5.50", "", "0", "-1", ""}};
    EXPECT_EQ(file.write(path, {2024, 1, 2}), DbaseFile::Status::Ok);
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    return in.readAll();
}

// One random change: bytes overwritten, inserted, removed or repeated, the file cut short, or
// a header field of a dBASE file (record count, header or record length) set at random.
QByteArray mutated(QByteArray bytes, std::mt19937& random) {
    auto below = [&](qsizetype n) {
        return qsizetype(random() % quint32(std::max<qsizetype>(n, 1)));
    };
    const int changes = 1 + int(random() % 4);
    for (int i = 0; i < changes; ++i) {
        const qsizetype at = below(bytes.size());
        switch (random() % 6) {
            case 0:
                if (!bytes.isEmpty())
                    bytes[at] = char(random());
                break;
            case 1:
                bytes.insert(at, char(random()));
                break;
            case 2:
                bytes.remove(at, 1 + below(16));
                break;
            case 3:
                bytes.insert(at, bytes.mid(below(bytes.size()), 1 + below(40)));
                break;
            case 4:
                bytes.truncate(at);
                break;
            default:
                if (bytes.size() > 12)
                    bytes[4 + below(8)] = char(random());
        }
    }
    return bytes;
}

QByteArray randomBytes(std::mt19937& random) {
    QByteArray bytes(qsizetype(random() % 600), '\0');
    for (char& b : bytes)
        b = char(random());
    return bytes;
}

class ImportFuzz : public ::testing::Test {
  protected:
    // Imports `bytes` as `name`; the result must be a known code, and a refused file adds nothing.
    void importIs(const char* name, const QByteArray& bytes, int round) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        dw.reset();
        const int result = tableio::TableImport::importFile(dw, path);
        const bool known = result > 0 || result == 0 || result == -1 || result == -2 ||
                           result == -4 || result == -8 || result == -10;
        EXPECT_TRUE(known) << name << " round " << round << ": " << result;
        EXPECT_EQ(dw.rowCount(), std::max(result, 0)) << name << " round " << round;
    }

    QTemporaryDir folder;
    platform::DataWindow dw{QStringLiteral("dw_sjdr")};
};

TEST_F(ImportFuzz, MutatedTextFiles) {
    std::mt19937 random(seed);
    const QByteArray original = textSeed();
    for (int round = 0; round < rounds; ++round)
        importIs("f.txt", mutated(original, random), round);
}

TEST_F(ImportFuzz, MutatedDbaseFiles) {
    std::mt19937 random(seed + 1);
    const QByteArray original = dbaseSeed(folder.filePath(QStringLiteral("seed.dbf")));
    for (int round = 0; round < rounds; ++round)
        importIs("f.dbf", mutated(original, random), round);
}

TEST_F(ImportFuzz, RandomBytes) {
    std::mt19937 random(seed + 2);
    for (int round = 0; round < rounds; ++round) {
        importIs("r.txt", randomBytes(random), round);
        importIs("r.dbf", randomBytes(random), round);
    }
}

}  // namespace
