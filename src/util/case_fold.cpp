#include "util/case_fold.h"

#include "util/unicode_text.h"

namespace snapkin {

namespace {

struct FoldRange {
    char32_t first, last;
    int offset;
    bool pairs; // capitals at even code points, each followed by its small letter
};

// Ordered by first code point; the pairs' ranges start at a capital.
constexpr FoldRange kRanges[] = {
    {0x0041, 0x005A, 32, false}, {0x00C0, 0x00D6, 32, false}, {0x00D8, 0x00DE, 32, false},
    {0x0100, 0x012F, 1, true},   {0x0132, 0x0137, 1, true},   {0x0139, 0x0148, 1, true},
    {0x014A, 0x0177, 1, true},   {0x0179, 0x017E, 1, true},   {0x0388, 0x038A, 37, false},
    {0x038E, 0x038F, 63, false}, {0x0391, 0x03A1, 32, false}, {0x03A3, 0x03AB, 32, false},
    {0x0400, 0x040F, 80, false}, {0x0410, 0x042F, 32, false}, {0x0460, 0x0481, 1, true},
    {0x048A, 0x04BF, 1, true},   {0x04C1, 0x04CE, 1, true},   {0x04D0, 0x052F, 1, true},
    {0x0531, 0x0556, 48, false}, {0x1E00, 0x1E95, 1, true},   {0x1EA0, 0x1EFF, 1, true},
    {0xFF21, 0xFF3A, 32, false},
};

} // namespace

char32_t foldCase(char32_t c) {
    switch (c) {
    case 0x0130:
        return U'i'; // capital I with dot above
    case 0x0178:
        return 0x00FF;
    case 0x0386:
        return 0x03AC;
    case 0x038C:
        return 0x03CC;
    case 0x03C2:
        return 0x03C3; // final sigma
    case 0x04C0:
        return 0x04CF;
    default:
        break;
    }
    for (const FoldRange& r : kRanges) {
        if (c < r.first) break;
        if (c > r.last) continue;
        // Within the pairs' ranges starting at odd code points the capitals are odd.
        if (r.pairs && (c - r.first) % 2 != 0) return c;
        return c + static_cast<char32_t>(r.offset);
    }
    return c;
}

std::string foldedUtf8(std::string_view utf8) {
    std::u32string points = codePointsOfUtf8(utf8);
    for (char32_t& c : points)
        c = foldCase(c);
    return utf8Of(points);
}

} // namespace snapkin
