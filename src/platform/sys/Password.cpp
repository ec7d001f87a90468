#include "platform/sys/Password.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>

#include <sodium.h>

namespace platform {

namespace {

void initSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        qFatal("libsodium could not be initialised");
    }
}

// The UTF-8 bytes of a password, wiped when they go out of scope.
class PlainBytes {
  public:
    explicit PlainBytes(const QString& plain) : bytes_(plain.toUtf8()) {}
    ~PlainBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
    PlainBytes(const PlainBytes&) = delete;
    PlainBytes& operator=(const PlainBytes&) = delete;

    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

  private:
    QByteArray bytes_;
};

}  // namespace

QString hashPassword(const QString& plain) {
    initSodium();
    const PlainBytes bytes(plain);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, bytes.data(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return {};
    }
    return QString::fromLatin1(hash);
}

bool isPasswordHash(const QString& stored) {
    const bool ascii =
        std::all_of(stored.begin(), stored.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii && stored.size() < qsizetype(crypto_pwhash_STRBYTES) &&
           stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

bool verifyPassword(const QString& stored, const QString& plain) {
    initSodium();
    if (!isPasswordHash(stored))
        return false;
    const QByteArray hash = stored.toLatin1();
    const PlainBytes bytes(plain);
    return crypto_pwhash_str_verify(hash.constData(), bytes.data(), bytes.size()) == 0;
}

}  // namespace platform
