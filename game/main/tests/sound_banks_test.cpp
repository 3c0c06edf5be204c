// Sound banks and cues on crafted RAM: the bank list's bookkeeping and what
// the boot segment's sound layer makes of it, with the bank and song files
// in a synthetic file system and a recording music player.
#include "audio_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "sound_files.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace main_test;
using boot_test::audio;
using dideve::memory::word;
namespace bank = main_segment::sound_bank;

constexpr uint32_t menu_bank = 0x806F4000;
constexpr uint32_t crowd_bank = 0x806F4020;
constexpr uint32_t crowd_files = 0x806F4040; // three names, 16 bytes apart
constexpr uint32_t song_file = 0x806F4100;
constexpr uint32_t unused_name = 0x806F4120;
constexpr uint32_t kind_17_name = 0x802AB5EC;
constexpr uint32_t stack_top = boot_test::test_stack_top;
constexpr uint32_t menu_effects = 40;

using Calls = std::vector<std::string>;

uint32_t bank_slot_word(uint8_t* rdram, uint32_t slot, uint32_t offset) {
    return word(rdram, boot::bank_table + 20 * slot + offset);
}

class SoundBanks : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        boot_test::reset_audio();
        console.ram().write_string(menu_bank, "menu");
        console.ram().write_string(crowd_bank, "crowd");
        console.ram().write_string(crowd_files, "crowdp");
        console.ram().write_string(crowd_files + 16, "crowdw");
        console.ram().write_string(song_file, "theme");
        // The game's sound tables: the crowd bank's second and third files
        // are one name; cue kind 0x11 plays the theme, whose word names the
        // menu bank.
        console.ram().write_string(unused_name, "-");
        for (uint32_t row = 0; row < main_segment::sound_alias_rows; ++row)
            word(rdram(), main_segment::sound_aliases + row * main_segment::sound_alias_size) = unused_name;
        for (uint32_t row = 0; row < main_segment::sound_name_rows; ++row)
            word(rdram(), main_segment::sound_names + row * main_segment::sound_name_size) = unused_name;
        for (auto [offset, value] :
             {std::pair{0u, crowd_bank}, {4u, crowd_files}, {8u, crowd_files + 16}, {12u, crowd_files + 16}})
            word(rdram(), main_segment::sound_aliases + offset) = value;
        console.ram().write_string(kind_17_name, "theme");
        word(rdram(), main_segment::sound_names + main_segment::sound_name_size) = song_file;
        word(rdram(), main_segment::sound_names + main_segment::sound_name_size + 4) = menu_bank;
        word(rdram(), main_segment::sound_bank_base) = 0x4000;
        std::vector<boot_test::RomFile> files = boot_test::bank_files("MENU", menu_effects);
        for (boot_test::RomFile& file : boot_test::bank_files("CROWDP", 0, false))
            files.push_back(file);
        for (boot_test::RomFile& file : boot_test::bank_files("CROWDW", 3))
            files.push_back(file);
        files.push_back({"THEME.SNG", 5, std::vector<uint8_t>(0x50, 0x33), 0x50});
        offsets = boot_test::start_sound(console.console(), files);
    }
    void TearDown() override { boot_test::stop_sound(console.console()); }

    uint8_t* rdram() { return console.rdram(); }
    std::vector<uint32_t> banks() {
        std::vector<uint32_t> list;
        for (uint32_t at = word(rdram(), main_segment::sound_banks); at != 0; at = word(rdram(), at + bank::next))
            list.push_back(at);
        return list;
    }
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {}) {
        return console.call_on_console_thread(function, arguments);
    }
    uint32_t play(uint32_t name, uint32_t cue, uint32_t control) {
        word(rdram(), stack_top + 0x10) = control;
        return call(func_8027BF6C, {name, cue, 255, 127});
    }
    // The layer's bank in a slot, named by the ROM start of its wave data.
    uint32_t identity(uint32_t slot) { return bank_slot_word(rdram(), slot, 0x08); }
    uint32_t wave_data_of(size_t file) { return offsets.at(file); }

    MainConsole console{};
    std::vector<uint32_t> offsets; // MENU.PTR, MENU.WBK, MENU.FX, CROWDP.PTR, .WBK, CROWDW.PTR, .WBK, .FX, THEME.SNG
};

TEST_F(SoundBanks, LoadsListBanksInOrderWithTheirNumbersAndRefuseASecondLoad) {
    EXPECT_EQ(call(func_8027BDC4, {menu_bank}), 0u);
    EXPECT_EQ(call(func_8027BF50, {crowd_bank}), 0u);
    EXPECT_EQ(call(func_8027BDC4, {menu_bank}), 0xEEEEu);
    const std::vector<uint32_t> list = banks();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(console.ram().read_string(list[0] + bank::name), "menu");
    EXPECT_EQ(console.ram().read_string(list[1] + bank::name), "crowdw") << "listed under its third file";
    EXPECT_EQ(word(rdram(), list[1] + bank::prev), list[0]);
    // Numbers: 2 and 4 for the first bank, then 4 and 6; the bases carry on.
    for (auto [record, first, after] : {std::tuple{list[0], 2u, 4u}, std::tuple{list[1], 4u, 6u}}) {
        EXPECT_EQ(word(rdram(), record + bank::first_number), first);
        EXPECT_EQ(word(rdram(), record + bank::number_after), after);
        EXPECT_EQ(word(rdram(), record + bank::base), 0x4000u);
        EXPECT_EQ(word(rdram(), record + bank::base_after), 0x4000u);
        EXPECT_EQ(word(rdram(), record + bank::zero), 0u);
    }
    EXPECT_EQ(word(rdram(), main_segment::sound_bank_number), 6u);
    // The layer loaded the menu bank from its own names and the crowd bank
    // from the alias's three: its wave data is the second name's.
    EXPECT_EQ(word(rdram(), list[0] + bank::handle), 0u);
    EXPECT_EQ(word(rdram(), list[1] + bank::handle), 1u);
    EXPECT_EQ(identity(0), wave_data_of(1));
    EXPECT_EQ(identity(1), wave_data_of(6));

    call(func_8027C2E8);
    EXPECT_EQ(word(rdram(), main_segment::sound_bank_number), 2u);
}

TEST_F(SoundBanks, UnloadingTheOnlyBankGivesItsBaseBackAndUnloadingAllOfNoneLeavesTheSoundLayerAlone) {
    word(rdram(), main_segment::sound_bank_base) = 0x5000;
    call(func_8027BDC4, {menu_bank});
    word(rdram(), main_segment::sound_bank_base) = 0x9000;
    EXPECT_EQ(call(func_8027BCF4, {crowd_bank}), 0xEEEEu);
    EXPECT_EQ(call(func_8027BCF4, {menu_bank}), 0u);
    EXPECT_TRUE(banks().empty());
    EXPECT_EQ(word(rdram(), main_segment::sound_bank_base), 0x5000u);
    EXPECT_EQ(bank_slot_word(rdram(), 0, 0), 0u) << "the layer let the bank go";
    EXPECT_EQ(audio().calls.back(), "stop 1 0") << "after stopping the effects";

    const size_t calls = audio().calls.size();
    call(func_8027C234);
    EXPECT_EQ(audio().calls.size(), calls);
    call(func_8027BDC4, {menu_bank});
    call(func_8027BDC4, {crowd_bank});
    word(rdram(), main_segment::sound_bank_base) = 0x7000;
    EXPECT_EQ(call(func_8027BC80), 0u);
    EXPECT_TRUE(banks().empty());
    EXPECT_EQ(word(rdram(), main_segment::sound_bank_base), 0x4000u);
    for (uint32_t slot : {0u, 1u})
        EXPECT_EQ(bank_slot_word(rdram(), slot, 0), 0u) << slot;
    EXPECT_EQ(Calls(audio().calls.end() - 2, audio().calls.end()), (Calls{"stop 2 0", "stop 1 0"}));
}

TEST_F(SoundBanks, CuesPlayEffectsOrMusicFromLoadedBanks) {
    call(func_8027BDC4, {menu_bank});
    // Category 5, priority bits 2: the crowd level (60) scales the volume.
    EXPECT_EQ(play(menu_bank, 0x1C, 0xE282), 0u);
    const uint32_t menu_effect_bank = bank_slot_word(rdram(), 0, 0x04);
    ASSERT_EQ(audio().effects.size(), 1u);
    EXPECT_EQ(audio().effects[0], (boot_test::EffectStart{menu_effect_bank, 0x1C, 255 * 60 / 100, 127, 1, 28 + 31}));
    audio().effects_start = false;
    EXPECT_EQ(play(menu_bank, 0x1C, 0), 0xFFFFFFFFu);

    // Music: the song file read into the sound arena with the bank it
    // names, its volume set from the cue's, and started.
    EXPECT_EQ(play(menu_bank, 0x11, 0x8000), 0u);
    const uint32_t song = word(rdram(), boot::loaded_song);
    ASSERT_NE(song, 0u);
    EXPECT_EQ(word(rdram(), song), 0x33333333u);
    EXPECT_EQ(word(rdram(), boot::song_bank_slot), 0u);
    EXPECT_EQ(bank_slot_word(rdram(), 0, 0x10), 2u) << "the song's bank is the menu bank, referenced again";
    char start_song[32];
    snprintf(start_song, sizeof(start_song), "song %X", song);
    EXPECT_EQ(audio().calls.back(), start_song);
    EXPECT_NE(std::ranges::find(audio().calls, "volume 2 5EB7"), audio().calls.end())
        << "music level 70 and cue volume 255: 74 of 100";

    // No song for the cue: one debug line, nothing played.
    const size_t calls = audio().calls.size();
    EXPECT_EQ(play(menu_bank, 0x12, 0x8000), 0u);
    EXPECT_EQ(audio().calls.size(), calls);
    ASSERT_EQ(boot_test::fakes().prints.size(), 1u);
    EXPECT_EQ(boot_test::fakes().prints[0].format, main_segment::music_missing_format);

    EXPECT_EQ(play(crowd_bank, 1, 0), 0xEEEEu);
    // With a sound-off switch set nothing is looked at.
    word(rdram(), main_segment::sound_muted) = 1;
    EXPECT_EQ(play(crowd_bank, 1, 0), 0u);

    EXPECT_EQ(call(func_8027C424), 0u);
    EXPECT_EQ(call(func_8027C4B4, {2}), 0u);
    EXPECT_EQ(call(func_8027C4B4, {1}), 0u);
    EXPECT_EQ(Calls(audio().calls.end() - 3, audio().calls.end()), (Calls{"stop 1 0", "stop 2 0", "stop 2 0"}));
    for (auto* empty : {func_8027C3A4, func_8027C41C, func_8027C4AC, func_8027C564})
        EXPECT_EQ(call(empty), 0u);
}

} // namespace
