#include "tableio/DbaseCodePage.h"

#include <algorithm>
#include <iterator>

namespace tableio {

namespace {

struct Driver {
    quint8 mark;
    const char* codec;
};

// The language drivers of dBASE and FoxPro, by mark.
constexpr Driver drivers[] = {
    {0x00, "GBK"},
    {0x01, "IBM437"},
    {0x02, "IBM850"},
    {0x03, "windows-1252"},
    {0x04, "macintosh"},
    {0x08, "IBM865"},
    {0x09, "IBM437"},
    {0x0A, "IBM850"},
    {0x0B, "IBM437"},
    {0x0D, "IBM437"},
    {0x0E, "IBM850"},
    {0x0F, "IBM437"},
    {0x10, "IBM850"},
    {0x11, "IBM437"},
    {0x12, "IBM850"},
    {0x13, "windows-932"},
    {0x14, "IBM850"},
    {0x15, "IBM437"},
    {0x16, "IBM850"},
    {0x17, "IBM865"},
    {0x18, "IBM437"},
    {0x19, "IBM437"},
    {0x1A, "IBM850"},
    {0x1B, "IBM437"},
    {0x1C, "IBM863"},
    {0x1D, "IBM850"},
    {0x1F, "IBM852"},
    {0x22, "IBM852"},
    {0x23, "IBM852"},
    {0x24, "IBM860"},
    {0x25, "IBM850"},
    {0x26, "IBM866"},
    {0x37, "IBM850"},
    {0x40, "IBM852"},
    {0x4D, "GBK"},
    {0x4E, "windows-949"},
    {0x4F, "windows-950"},
    {0x50, "windows-874"},
    {0x57, "GBK"},
    {0x58, "windows-1252"},
    {0x59, "windows-1252"},
    {0x64, "IBM852"},
    {0x65, "IBM866"},
    {0x66, "IBM865"},
    {0x67, "IBM861"},
    {0x6A, "IBM737"},
    {0x6B, "IBM857"},
    {0x6C, "IBM863"},
    {0x78, "windows-950"},
    {0x79, "windows-949"},
    {0x7A, "GBK"},
    {0x7B, "windows-932"},
    {0x7C, "windows-874"},
    {0x7D, "windows-1255"},
    {0x7E, "windows-1256"},
    {0x86, "IBM737"},
    {0x87, "IBM852"},
    {0x88, "IBM857"},
    {0x96, "x-mac-cyrillic"},
    {0x97, "x-mac-centraleurroman"},
    {0x98, "x-mac-greek"},
    {0xC8, "windows-1250"},
    {0xC9, "windows-1251"},
    {0xCA, "windows-1254"},
    {0xCB, "windows-1253"},
    {0xCC, "windows-1257"},
};

static_assert(std::is_sorted(std::begin(drivers), std::end(drivers),
                             [](const Driver& a, const Driver& b) { return a.mark < b.mark; }));

}  // namespace

const char* dbaseCodec(quint8 driver) {
    const auto found =
        std::lower_bound(std::begin(drivers), std::end(drivers), driver,
                         [](const Driver& entry, quint8 mark) { return entry.mark < mark; });
    return found != std::end(drivers) && found->mark == driver ? found->codec : nullptr;
}

}  // namespace tableio
