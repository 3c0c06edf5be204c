// The all-star art the team records show: the logo, the small logo and the
// win image, one file per side among the game's files.
#pragma once

#include <cstdint>

namespace quarn::crew {

struct ProArt {
    // The team record's art kind.
    int kind;
    const char* part;
};

inline constexpr ProArt pro_art[] = {{1, "lg"}, {0, "ls"}, {2, "win"}};

// The game-file index of the side's art file ("pb_<part>_l.wms" or "_r"),
// or -1 when the game's table does not hold it, which leaves the team's own
// art.
int pro_art_index(const ProArt& art, int side, uint8_t* rdram);

} // namespace quarn::crew
