// The match's sound requests on the real sound layer, with the match
// overlay loaded for the processes that make them: the five banks the
// match uses loaded from a synthetic file system, each table entry planted
// as a cue that names its entry, and the generator seeded so that every
// draw is known from the C library's rule.
#pragma once

#include "main_console.hpp"
#include "seeded_draws.hpp"

#include <audio_fakes.hpp>

#include <ovl_a/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace match_test {

inline constexpr uint32_t cue_seed = 0x1234567;

// A table's entry i holds base + i, so the cue names the entry drawn.
inline uint32_t entry_cue(uint32_t table, uint32_t index) { return ((table >> 2) & 0xFF) + index; }

class CueTest : public testing::Test {
protected:
    CueTest();
    ~CueTest() override;

    void plant_table(uint32_t table, uint32_t entries);
    // The effect bank the sound layer loaded for a bank name.
    uint32_t effect_bank(uint32_t name);
    // Priorities: 61 - p on the announcer's channel, 30 - p elsewhere, for
    // the priority step p of the request's flags word.
    boot_test::EffectStart start(uint32_t bank, uint32_t cue, uint32_t volume, uint32_t priority, uint32_t pan = 127);
    // The effects started since the last look.
    std::vector<boot_test::EffectStart> effects();

    main_test::MainConsole m{{}, {ovl_a::section()}};
    uint8_t* rdram = m.rdram();
    Generator generator{cue_seed};
};

} // namespace match_test
