// Fakes of what the player figures call and is not built yet: the game
// flow's table sine and cosine, the match overlay's fog state and the
// product's player hooks. The table trigonometry does what its owner
// promises, so matrices can be checked word for word; the fog state and the
// hooks are recorded. Every test resets them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace figure_test {

inline constexpr uint32_t list_pointer_word = 0x8005EA78;
inline constexpr uint32_t sine_table = 0x802837E0;

// What the fakes append, so a test sees where they ran: a tag is one
// 16-byte command (two pairs of words), the others one command each.
inline constexpr uint32_t tag_marker = 0xC0DE0001;
inline constexpr uint32_t tags_end_marker = 0xC0DE0002;
inline constexpr uint32_t mixed_body_marker = 0xC0DE0003;
inline constexpr uint32_t mixed_helmet_marker = 0xC0DE0004;
inline constexpr uint32_t fog_marker = 0xC0DE0005;
inline constexpr uint32_t skin_marker = 0xC0DE0006;

// The registers a register-file hook saw: s0 and a1/v1 (skin pass) or t1
// (bare head).
struct RegisterHook {
    uint32_t s0;
    uint32_t a1;
    uint32_t v1;
    uint32_t t1;
    bool operator==(const RegisterHook&) const = default;
};

struct FigureFakes {
    std::vector<uint32_t> fog_pointers; // a0 of each fog-state call

    // Player hooks.
    std::set<uint32_t> wide_view;                          // player records the wider view adds
    std::vector<std::pair<uint32_t, uint32_t>> draw_flags; // record, flags
    std::map<uint32_t, int32_t> skin_tones;                // draw record -> tone handed back
    std::vector<std::pair<uint32_t, int32_t>> skin_params; // draw record, tone
    std::set<uint32_t> own_skins;                          // draw records the skin pass takes over
    std::vector<RegisterHook> skin_passes;
    std::map<uint32_t, uint32_t> bare_head_banks; // draw record -> bank handed back
    std::vector<RegisterHook> bare_heads;
    bool tags = true;
};

FigureFakes& figures();
void reset_figures();

// The game's table sine of an angle (1024 units per turn), folded from the
// quarter-wave table in console RAM as the flow code does it.
float table_sine(uint8_t* rdram, uint32_t angle);

} // namespace figure_test
