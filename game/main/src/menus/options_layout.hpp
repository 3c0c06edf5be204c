// Where the options block keeps each rule halfword and option item.
#pragma once

#include "../main_code.hpp"

namespace main_segment {

// The words of items 8 to 11, in item order.
inline constexpr uint32_t option_item_words[4] = {option_items + 0xC, option_items + 0x10, option_items + 0x4,
                                                  option_items + 0x8};

// The halfword of rule record 1, 2 or 3; 0 for any other number.
inline uint32_t rule_halfword_address(uint32_t record) {
    return record - 1 < 3 ? rule_halfwords + 2 * (record - 1) : 0;
}

// Items 4 to 7 are bytes, 8 to 11 words; any other number reads as 0.
inline uint32_t option_item(uint8_t* rdram, uint32_t item) {
    const uint32_t place = item - 4;
    if (place >= 8)
        return 0;
    if (place < 4)
        return byte(rdram, option_items + place);
    return word(rdram, option_item_words[place - 4]);
}

} // namespace main_segment
