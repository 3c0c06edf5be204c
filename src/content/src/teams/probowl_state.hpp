// Which sides the Pro Bowl crew plays on, and what turning it on changed:
// kept apart from the toggle so that the front end's load can end it after
// a match without the toggle's neighbours.
#pragma once

#include <cstdint>

namespace quarn {

struct ProBowlLogo {
    int slot = -1;    // the slot whose logo shows the Pro Bowl's, or -1
    uint16_t art = 0; // that slot's own logo
};

extern bool pro_side[2];
extern uint16_t pro_held[2];
extern bool pro_asking[2];
extern ProBowlLogo pro_logo[2];

// The side plays as itself again; its logo is not written back.
void probowl_clear(int side);

} // namespace quarn
