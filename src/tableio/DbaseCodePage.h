#pragma once

#include <QtGlobal>

namespace tableio {

// The codec that reads the text of a dBASE file whose header bears language driver mark
// `driver` (byte 29); nullptr for a mark this table does not know. No mark (0), as dBASE III
// itself wrote, and the marks of code page 936 and of the system's ANSI code page read as GBK.
const char* dbaseCodec(quint8 driver);

}  // namespace tableio
