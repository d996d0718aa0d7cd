#pragma once
// One format's data out of a clipboard image file, without reading the rest: the other
// records are passed over, and no more than a given number of the format's bytes is read.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/clipboard.h"
#include "util/bytes.h"

namespace snapkin {

class ByteSource;

struct FormatDataHead {
    Bytes head;              // the first bytes of the record's data, at most the limit asked
    std::int64_t length = 0; // the whole record's data length
};

// A clipboard has a few dozen formats; a file claiming more is not looked through further.
inline constexpr int kMostRecordsLookedAt = 1024;

// The first record of a predefined format `id` (one without a name), read from the start of
// the source. Nothing when no such record lies in the first kMostRecordsLookedAt records, or
// when a record does not fit in the source before it is found.
std::optional<FormatDataHead> readFormatHead(ByteSource& source, ClipboardFormat id,
                                             std::size_t limit);

} // namespace snapkin
