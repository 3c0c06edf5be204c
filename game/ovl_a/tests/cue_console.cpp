/*
 * Brings the sound layer up with the five match banks loaded, then compares the effects it starts
 * with expected ones. The constructor's order matters: the bank names go into RAM and their files
 * into the synthetic file system before the banks are loaded by name. The order of the bank list
 * also tells effect_bank() which table slot to read.
 */
#include "cue_console.hpp"

#include "sound_files.hpp"

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>

namespace match_test {

namespace {

using dideve::memory::word;

constexpr uint32_t level = 100;

struct BankPlace {
    uint32_t name;
    const char* text;
};
constexpr BankPlace banks[] = {
    {ovl_a::commentary_bank, "SPEECH"}, {ovl_a::third_bank, "SPEECH2"}, {ovl_a::second_bank, "REACT"},
    {ovl_a::effects_bank, "FX"},        {ovl_a::crowd_bank, "CROWD"},
};

} // namespace

CueTest::CueTest() {
    m.console().load_section(ovl_a::section());
    boot_test::reset_audio();
    for (const BankPlace& bank : banks)
        m.console().ram().write_string(bank.name, bank.text);
    word(rdram, main_segment::sound_bank_base) = 0x4000;
    std::vector<boot_test::RomFile> files;
    for (const BankPlace& bank : banks) {
        const std::vector<boot_test::RomFile> own = boot_test::bank_files(bank.text, 256);
        files.insert(files.end(), own.begin(), own.end());
    }
    boot_test::start_sound(m.console(), files);
    for (const BankPlace& bank : banks)
        EXPECT_EQ(m.call_on_console_thread(func_8027BDC4, {bank.name}), 0u) << bank.text;
    word(rdram, boot::effects_level) = level;
    word(rdram, boot::category5_level) = level;
    // The same seed as the fixture's Generator, so that both draw the same sequence.
    word(rdram, boot::rand_state) = cue_seed;
    // Drops whatever the set-up started, so that a test's first look at effects() sees its own
    // requests.
    boot_test::audio().effects.clear();
}

CueTest::~CueTest() { boot_test::stop_sound(m.console()); }

void CueTest::plant_table(uint32_t table, uint32_t entries) {
    for (uint32_t index = 0; index < entries; ++index)
        word(rdram, table + 4 * index) = entry_cue(table, index);
}

uint32_t CueTest::effect_bank(uint32_t name) {
    // The load order gives the slot: the third name, REACT, is slot 2, whose word lies at 20 x 2 +
    // 4 = 44 bytes into the table.
    for (uint32_t slot = 0; slot < std::size(banks); ++slot)
        if (banks[slot].name == name)
            return word(rdram, boot::bank_table + 20 * slot + 4);
    return 0;
}

boot_test::EffectStart CueTest::start(uint32_t bank, uint32_t cue, uint32_t volume, uint32_t priority, uint32_t pan) {
    // Pan comes before priority in the record, the reverse of this function's parameters.
    return {effect_bank(bank), cue, volume, pan, 1, priority};
}

std::vector<boot_test::EffectStart> CueTest::effects() {
    std::vector<boot_test::EffectStart> found = boot_test::audio().effects;
    boot_test::audio().effects.clear();
    return found;
}

} // namespace match_test
