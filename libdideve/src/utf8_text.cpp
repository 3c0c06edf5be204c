#include <dideve/utf8_text.hpp>

#include <cstddef>
#include <cstdint>

namespace {

struct SequenceRule {
    std::size_t length;
    // The second byte's range; it is narrower than 0x80-0xBF after the leads
    // where wider values would be overlong, surrogates or beyond U+10FFFF.
    uint8_t second_low;
    uint8_t second_high;
};

SequenceRule rule_for_lead(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

// The number of bytes of the well-formed sequence at `position`, or 0; in
// `consumed` how many bytes one replacement character stands for.
std::size_t valid_sequence_length(std::string_view text, std::size_t position, std::size_t& consumed) {
    const auto lead = static_cast<uint8_t>(text[position]);
    consumed = 1;
    if (lead < 0x80) {
        return 1;
    }
    const SequenceRule rule = rule_for_lead(lead);
    for (std::size_t i = 1; i < rule.length; i++) {
        if (position + i >= text.size()) {
            return 0;
        }
        const auto byte = static_cast<uint8_t>(text[position + i]);
        const uint8_t low = i == 1 ? rule.second_low : 0x80;
        const uint8_t high = i == 1 ? rule.second_high : 0xBF;
        if (byte < low || byte > high) {
            return 0;
        }
        consumed = i + 1;
    }
    return rule.length;
}

} // namespace

std::string dideve::with_valid_utf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t consumed = 0;
        const std::size_t length = valid_sequence_length(text, position, consumed);
        if (length != 0) {
            result.append(text.substr(position, length));
            position += length;
            continue;
        }
        result.append("\xEF\xBF\xBD");
        position += consumed;
    }
    return result;
}
