#include "clipstore/image_format_reader.h"

#include <algorithm>

#include "util/byte_stream.h"

namespace snapkin {

std::optional<FormatDataHead> readFormatHead(ByteSource& source, ClipboardFormat id,
                                             std::size_t limit) {
    SourceReader in(source);
    in.i32(); // the signature is not checked, as the restore does not check it
    const std::int32_t count = in.i32();
    // Format id and name length, then the data length after the name: 12 bytes at least.
    constexpr std::int64_t kFieldsSize = 12;
    for (std::int32_t i = 0; i < count && i < kMostRecordsLookedAt && in.left() >= kFieldsSize;
         ++i) {
        const auto recordId = static_cast<ClipboardFormat>(in.i32());
        const std::int32_t nameLength = in.i32();
        if (nameLength < 0 || nameLength > in.left() - 4) return std::nullopt;
        in.skip(nameLength);
        const std::int32_t dataLength = in.i32();
        if (dataLength < 0 || dataLength > in.left()) return std::nullopt;
        if (recordId != id || nameLength != 0) {
            in.skip(dataLength);
            continue;
        }
        FormatDataHead found;
        found.length = dataLength;
        found.head.resize(std::min<std::size_t>(limit, static_cast<std::size_t>(dataLength)));
        if (!in.readInto(found.head)) return std::nullopt;
        return found;
    }
    return std::nullopt;
}

} // namespace snapkin
