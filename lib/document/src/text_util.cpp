/*
 * Trims, splits, compares and lower-cases text and converts between code points and UTF-8. The
 * functions keep no state, and the views that come back point into the caller's text, which must
 * outlive them. White space and case are judged one byte at a time by the C library, so its
 * current locale decides what counts for bytes above 0x7F.
 */
#include "text_util.hpp"

#include <cctype>
#include <cstdint>

namespace doc {

std::string_view trim(std::string_view text) {
    size_t begin = 0;
    // The cast matters: `std::isspace` is undefined for negative values, which a plain char can
    // hold for UTF-8 bytes.
    while (begin < text.size() && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    size_t end = text.size();
    // Stopping at `begin` makes text of nothing but spaces come out empty instead of running below
    // zero.
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

std::string to_lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::vector<std::string_view> split_values(std::string_view text) {
    std::vector<std::string_view> values;
    int depth = 0;
    size_t start = std::string_view::npos;
    for (size_t i = 0; i <= text.size(); ++i) {
        // One round past the end reads as a space, which closes a last value that touches the end:
        // in "1px 2px" the round at 7 pushes "2px".
        char c = i < text.size() ? text[i] : ' ';
        if (c == '(')
            ++depth;
        // A stray closing parenthesis leaves the depth at zero, so later spaces still split.
        if (c == ')' && depth > 0)
            --depth;
        bool space = depth == 0 && std::isspace(static_cast<unsigned char>(c));
        if (!space && start == std::string_view::npos)
            start = i;
        if (space && start != std::string_view::npos) {
            values.push_back(text.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    return values;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // Empty parts are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty part.
        if (i == text.size() || text[i] == separator) {
            parts.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

void append_utf8(std::string& out, uint32_t code_point) {
    if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
        code_point = 0xFFFD;
    if (code_point < 0x80) {
        out += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
        // U+00E9 becomes C3 A9: the top bits, 3, join 0xC0, and the low six, 0x29, join 0x80.
        out += static_cast<char>(0xC0 | (code_point >> 6));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        out += static_cast<char>(0xE0 | (code_point >> 12));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code_point >> 18));
        out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code_point & 0x3F));
    }
}

// `position` must lie inside the text, since the lead byte is read before any check.
uint32_t next_code_point(std::string_view text, size_t& position) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(position);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || position + length > text.size()) {
        ++position;
        return lead < 0x80 ? lead : 0xFFFD;
    }
    // The shift drops the length marker: for three bytes 0x7F >> 3 is 0x0F, the four payload bits
    // of the lead.
    uint32_t code_point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        uint8_t next = byte(position + i);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, so C3 41 gives U+FFFD and then "A".
            ++position;
            return 0xFFFD;
        }
        code_point = (code_point << 6) | (next & 0x3F);
    }
    position += length;
    return code_point;
}

} // namespace doc
