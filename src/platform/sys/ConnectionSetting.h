#pragma once

#include <QString>

namespace platform {

// The connect text handed to the database interface at start-up (the transaction's DBParm). It
// holds a password, so it is kept apart from pb.ini: key DBParm of section [connection] of
// dbparm.ini in the program directory, readable by its owner only.

// The connection parameter stored in `dir`; empty when the file or the key is missing.
QString connectionParameter(const QString& dir);

// Stores `value` as the connection parameter in `dir`, leaving the file readable and writable by
// its owner only. Returns 1, or -1 when the file cannot be written.
int setConnectionParameter(const QString& dir, const QString& value);

}  // namespace platform
