// libFuzzer target for the slot reader: any bytes at all, as a slot of 11 or 13 lines.
// Beyond not crashing, a file the reader accepts must give exactly the layout's values,
// each one line, and saving those values must give a file that reads back the same.
#include "saves/slot_file.h"

#include <cstdint>
#include <cstdlib>

using namespace mf::slotfile;
using mf::oneLine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    for (const int lines : {11, 13}) {
        const Decoded read = decode(bytes, lines);
        if (!read.ok()) {
            if (!read.values.isEmpty()) std::abort();  // a refused file must yield nothing
            continue;
        }
        if (read.values.size() != lines) std::abort();
        for (const QString& v : read.values)
            if (v != oneLine(v)) std::abort();  // a line break or control character got through

        // Windows-1252 text can grow past the line limit in UTF-8; only then may saving refuse.
        const Encoded saved = encode(read.values);
        if (!saved.error.isEmpty()) {
            bool tooLong = false;
            for (const QString& v : read.values) tooLong = tooLong || v.toUtf8().size() > kMaxLineBytes;
            if (!tooLong) std::abort();
            continue;
        }
        const Decoded again = decode(saved.bytes, lines);
        if (!again.ok() || again.values != read.values) std::abort();
    }
    return 0;
}
