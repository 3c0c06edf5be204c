// What the contact routines ask of the match alike: a player's yard line,
// whether a team has a human, and the fields of a player record.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/contact_names.hpp>

namespace ovl_a::contact {

inline uint32_t field(uint8_t* rdram, uint32_t record, uint32_t offset) { return word(rdram, record + offset); }
inline int32_t signed_field(uint8_t* rdram, uint32_t record, uint32_t offset) {
    return as_signed(word(rdram, record + offset));
}
inline bool has(uint8_t* rdram, uint32_t record, uint32_t offset, uint32_t bits) {
    return (field(rdram, record, offset) & bits) != 0;
}
inline bool human_controlled(uint8_t* rdram, uint32_t record) {
    return signed_field(rdram, record, player::controller) != -1;
}

// The player's yard line from the goal of the team with the ball.
int32_t yard_line_of(uint8_t* rdram, uint32_t record);

// Whether a human plays for the team: its port's bit of the human mask, or
// either of its two ports' in the four-port layout.
bool team_has_human(uint8_t* rdram, uint32_t team);

// The bit mask of the team's ports in a port mask.
uint32_t team_ports(uint8_t* rdram, uint32_t team);

} // namespace ovl_a::contact
