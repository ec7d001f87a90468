#pragma once

#include <QString>

namespace platform {

// Operators' passwords are stored as argon2id hashes (libsodium's crypto_pwhash_str with the
// interactive limits): about 97 ASCII characters, at most 127.

// A new salted hash of `plain`; two hashes of the same password differ. Empty when the hash
// cannot be computed (out of memory).
QString hashPassword(const QString& plain);

// True when `stored` has the form of such a hash (an exported hash, for instance), so that it
// is kept as it is instead of being hashed again.
bool isPasswordHash(const QString& stored);

// True when `plain` is the password that `stored` was made from, letter case included. A stored
// value that is not such a hash (an old plain-text password, an empty field) never matches.
bool verifyPassword(const QString& stored, const QString& plain);

}  // namespace platform
