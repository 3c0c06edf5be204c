// The called play's routes read from the game's records: each receiver's
// route program walked into a polyline and placed on the field where the
// receiver really stands.
#include "play_records.hpp"

#include <presentation/play_art.hpp>

#include <divederirid/context.hpp>
#include <ovl_a/play_menu_names.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

namespace playart {

namespace {

using dideve::memory::byte;
using dideve::memory::word;

// One route unit in world units.
constexpr float route_unit = 7.8f;
// Lengths in the walk are in route units: 15 are 117 world units and 40 are 312.
constexpr float first_break_length = 15.0f;
constexpr float full_length = 40.0f;
// A corrupt route program must end: a walk reads at most this many commands
// and keeps at most this many points.
constexpr int most_commands = 64;
// The starting point counts too, so a route has at most 13 legs.
constexpr std::size_t most_points = 14;
// A turn sharper than this (in 1/1024 of a turn) is the route's cut.
constexpr uint32_t break_turn = 71;
constexpr float after_break = 5.0f;
constexpr float shortest_run = 0.05f;

// The offence's book of plays and, a word a play, their names (the game's
// list of mirrored offence names, which the book's plays use).
using main_segment::match_formation_table;
using ovl_a::mirrored_offense_names;
constexpr uint32_t book_size = 45;
constexpr std::size_t longest_name = 24;

constexpr uint32_t formation_entry = 20;
constexpr uint32_t left_to_right_key = 0x750;
constexpr int first_receiver = 4;

// The mask ignores the low 23 bits, so this accepts the 8 MB that start at console_base.
bool console_address(uint32_t address) { return (address & 0xFF800000u) == dideve::memory::console_base; }

// The words a command takes, kind included; 0 for the kinds that end a route.
int command_words(int32_t kind) {
    switch (kind) {
    case 1:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
        return 1;
    case 2:
    case 3:
    case 4:
    case 16:
    case 20:
        return 2;
    case 15:
        return 3;
    case 10:
        return 4;
    default:
        return 0;
    }
}

uint32_t turn_between(int32_t a, int32_t b) {
    const uint32_t d = (static_cast<uint32_t>(a) - static_cast<uint32_t>(b)) & 0x3FF;
    // Headings wrap at 1024, so the shorter way round is taken: 1000 against 20 differs by 980 one
    // way and gives 44.
    return d > 512 ? 1024 - d : d;
}

bool read_float(const Reader& read, uint32_t address, float& value) {
    int32_t bits = 0;
    if (!read(address, bits))
        return false;
    value = std::bit_cast<float>(bits);
    // An infinity or a NaN counts as a failed read, which keeps it out of the sums and comparisons
    // in build_art().
    return std::isfinite(value);
}

struct Player {
    float x, z, fx, fy, key;
};

} // namespace

// One player on the side with a controlling port from 0 to 3 is enough.
bool human_side(uint8_t* rdram, int side) {
    for (int i = 0; i < players_per_side; ++i) {
        if (word(rdram, player_record(side, i) + controlling_port) < 4)
            return true;
    }
    return false;
}

// Gives the play's place in the book and its quoted name, or "custom" when the book doesn't hold
// it. A name pointer outside console memory leaves the quotes empty, and a name without a
// terminator stops at 24 characters.
std::string play_name(uint8_t* rdram, uint32_t play) {
    for (uint32_t k = 0; k < book_size; ++k) {
        if (word(rdram, match_formation_table + 4 * k) != play)
            continue;
        std::string name;
        const uint32_t at = word(rdram, mirrored_offense_names + 4 * k);
        for (std::size_t i = 0; console_address(at) && i < longest_name; ++i) {
            const uint8_t ch = byte(rdram, at + static_cast<uint32_t>(i));
            if (ch == 0)
                break;
            name += static_cast<char>(ch);
        }
        return std::to_string(k) + " '" + name + "'";
    }
    return "custom";
}

// Follows the route's commands, keeping a position and a heading, and adds a point for each leg
// drawn. The start is always in the result, so an unreadable or empty route gives one point.
// Positions are in route units, and a failed read ends the walk with the points found so far.
std::vector<Point> walk(const Reader& read, uint32_t route, Point start, bool mirrored, Cut cut) {
    const float limit = cut == cut_first_break ? first_break_length : full_length;
    Point at = start;
    std::vector<Point> points{start};
    int32_t heading = 0;
    int32_t last_leg_heading = 0;
    float drawn = 0;
    bool leg_drawn = false;
    bool break_seen = false;
    int32_t break_heading = 0;
    float allowance = 0;
    uint32_t command = route;
    for (int n = 0; n < most_commands; ++n) {
        int32_t kind = 0;
        if (!read(command, kind))
            break;
        const int words = command_words(kind);
        if (words == 0)
            break;
        int32_t argument = 0;
        if (words > 1 && !read(command + 4, argument))
            break;
        // Stepping on before the kind is looked at lets each continue below go straight to the
        // next command.
        command += 4 * static_cast<uint32_t>(words);
        if (kind == 2) {
            // Negating through unsigned arithmetic avoids overflow for the lowest int32_t, which a
            // damaged program could contain.
            heading = mirrored ? static_cast<int32_t>(0u - static_cast<uint32_t>(argument)) : argument;
            continue;
        }
        if (kind != 3 && kind != 4)
            continue;
        // 1024 heading units make a full turn, so heading 0 runs along x and 256 is a right angle
        // to it.
        const float theta = static_cast<float>(heading) * 2.0f * std::numbers::pi_v<float> / 1024.0f;
        const float cosine = std::cos(theta);
        float run = 0;
        if (kind == 4) {
            run = static_cast<float>(argument);
        } else {
            // Kind 3 runs until x reaches the argument, which a heading across or backwards can't
            // do. From x = 2 to 12 at heading 128, 45 degrees, the run is 10 / 0.707, about 14.1.
            // A target already passed gives 0 and is dropped below.
            if (cosine <= 0.001f)
                continue;
            run = std::max((static_cast<float>(argument) - at.x) / cosine, 0.0f);
        }
        if (run < shortest_run)
            continue;
        bool last = false;
        if (cut == cut_first_break) {
            // Beyond the break, legs that keep roughly its heading share what is left of the five
            // units, and another sharp turn ends the route. If the breaking leg took 3, the next
            // may take 2.
            if (break_seen) {
                if (turn_between(heading, break_heading) > break_turn)
                    break;
                if (run >= allowance) {
                    run = allowance;
                    last = true;
                }
                // The break is judged against the last leg actually drawn, so a turn before the
                // first leg doesn't count.
                allowance -= run;
            } else if (leg_drawn && turn_between(heading, last_leg_heading) > break_turn) {
                break_seen = true;
                break_heading = heading;
                if (run >= after_break) {
                    run = after_break;
                    last = true;
                }
                allowance = after_break - run;
            }
        }
        // The overall limit also applies after a break: with 12 drawn and a limit of 15, a run of
        // 5 is cut to 3.
        if (drawn + run >= limit) {
            run = limit - drawn;
            last = true;
        }
        at.x += cosine * run;
        at.y += -std::sin(theta) * run;
        points.push_back(at);
        if (last || points.size() >= most_points)
            break;
        last_leg_heading = heading;
        drawn += run;
        leg_drawn = true;
    }
    return points;
}

// Reads the side's play, formation and players, works out how the formation lies on the field,
// then adds each receiver's ribbon to prims. Failures return early with a reason and leave prims
// untouched.
ArtResult build_art(const Reader& read, int side, Cut cut, const Style& style, const uint32_t (&colours)[3],
                    std::vector<Prim>& prims) {
    ArtResult result;
    int32_t play = 0;
    int32_t formation = 0;
    int32_t flags = 0;
    // The play record starts with the formation's address, then the flags, and from offset 8 a
    // route address for each player.
    if (!read(side_play + 4 * static_cast<uint32_t>(side), play) || !read(static_cast<uint32_t>(play), formation) ||
        !read(static_cast<uint32_t>(play) + 4, flags)) {
        result.reason = "no play record";
        return result;
    }
    result.play = static_cast<uint32_t>(play);
    result.flags = static_cast<uint32_t>(flags);
    if ((flags & 6) != 0 && (flags & 0x30) == 0) {
        result.reason = "a kick";
        return result;
    }
    std::array<Player, players_per_side> players{};
    for (int i = 0; i < players_per_side; ++i) {
        const uint32_t record = player_record(side, i);
        const uint32_t spot = static_cast<uint32_t>(formation) + formation_entry * static_cast<uint32_t>(i);
        Player& p = players[static_cast<std::size_t>(i)];
        if (!read_float(read, record, p.x) || !read_float(read, record + 8, p.z) || !read_float(read, spot, p.fx) ||
            !read_float(read, spot + 4, p.fy) || !read_float(read, record + left_to_right_key, p.key)) {
            result.reason = "can't read the players or the formation";
            return result;
        }
    }
    // The formation's axes against the field's: which way each runs follows
    // from how the players' spots and real positions spread together.
    float along_x = 0;
    float along_z = 0;
    for (std::size_t j = 0; j < players.size(); ++j) {
        for (std::size_t k = j + 1; k < players.size(); ++k) {
            // Each pair adds a positive amount when spots and positions run the same way. Spots
            // -10 and 10 at x 50 and 30 add 20 times -20, or -400, so that axis is reversed.
            // Summing over pairs lets a few players out of place be outvoted.
            along_x += (players[j].x - players[k].x) * (players[j].fx - players[k].fx);
            along_z += (players[j].z - players[k].z) * (players[j].fy - players[k].fy);
        }
    }
    // Players or spots almost in line along an axis leave its sign to noise, so nothing is drawn.
    if (std::fabs(along_x) < 1.0f || std::fabs(along_z) < 1.0f) {
        result.reason = "can't place the formation";
        return result;
    }
    const float sign_x = along_x > 0 ? 1.0f : -1.0f;
    const float sign_z = along_z > 0 ? 1.0f : -1.0f;

    std::array<int, 3> receivers = {first_receiver, first_receiver + 1, first_receiver + 2};
    // Colours and legs follow the order of the key, not the player number; equal keys keep the
    // player order.
    std::stable_sort(receivers.begin(), receivers.end(), [&](int a, int b) {
        return players[static_cast<std::size_t>(a)].key < players[static_cast<std::size_t>(b)].key;
    });
    for (std::size_t j = 0; j < receivers.size(); ++j) {
        const int h = receivers[j];
        const Player& p = players[static_cast<std::size_t>(h)];
        int32_t route = 0;
        // One unreadable route address costs only that receiver, and the others are still drawn.
        if (!read(static_cast<uint32_t>(play) + 8 + 4 * static_cast<uint32_t>(h), route))
            continue;
        const Point start{p.fx / route_unit, p.fy / route_unit};
        // A receiver whose spot has a negative y gets his turns mirrored.
        const std::vector<Point> walked = walk(read, static_cast<uint32_t>(route), start, p.fy < 0, cut);
        std::vector<Point> placed;
        placed.reserve(walked.size());
        // Only the displacement from the start is carried over, so the route begins at the
        // player's real position even when he is off his spot. Ten route units along x become 78
        // world units, with the sign found above.
        for (const Point& w : walked)
            placed.push_back(
                {p.x + route_unit * sign_x * (w.x - start.x), p.z + route_unit * sign_z * (w.y - start.y)});
        result.legs[j] = static_cast<int32_t>(walked.size()) - 1;
        ribbon(placed, colours[j], style, prims);
    }
    // ribbon() appends, so this check assumes that the caller passed prims in empty.
    if (prims.empty())
        result.reason = "no routes (blocks only)";
    return result;
}

} // namespace playart
