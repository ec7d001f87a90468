#pragma once

// The fixed parts of a dBASE III file, which the reader and the writer share.
namespace tableio::dbase {

constexpr int headerSize = 32;
constexpr int descriptorSize = 32;
constexpr char headerEnd = 0x0D;
constexpr char fileEnd = 0x1A;
// Language driver 0x7A: Chinese GBK (code page 936).
constexpr char gbkDriver = 0x7A;

}  // namespace tableio::dbase
