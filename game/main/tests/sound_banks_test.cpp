// Sound banks and cues on crafted RAM: the bank list's bookkeeping and what
// reaches the boot segment's sound layer.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::word;
namespace bank = main_segment::sound_bank;

constexpr uint32_t menu_bank = 0x806F4000;
constexpr uint32_t crowd_bank = 0x806F4020;
constexpr uint32_t crowd_files = 0x806F4040; // three names, 16 bytes apart
constexpr uint32_t song_file = 0x806F4100;
constexpr uint32_t stack_top = boot_test::test_stack_top;

using Calls = std::vector<std::string>;

class SoundBanks : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        console.ram().write_string(menu_bank, "menu");
        console.ram().write_string(crowd_bank, "crowd");
        console.ram().write_string(crowd_files, "crowd.ptr");
        console.ram().write_string(crowd_files + 16, "crowd.wbk");
        console.ram().write_string(song_file, "theme.bin");
        // The crowd bank's second and third files are one string.
        engine_test::engine().bank_files["crowd"] = {crowd_files, crowd_files + 16, crowd_files + 16};
        word(rdram(), main_segment::sound_bank_base) = 0x4000;
    }

    uint8_t* rdram() { return console.rdram(); }
    std::vector<uint32_t> banks() {
        std::vector<uint32_t> list;
        for (uint32_t at = word(rdram(), main_segment::sound_banks); at != 0; at = word(rdram(), at + bank::next))
            list.push_back(at);
        return list;
    }
    uint32_t play(uint32_t name, uint32_t cue, uint32_t control) {
        word(rdram(), stack_top + 0x10) = control;
        return console.call(func_8027BF6C, {name, cue, 255, 127});
    }
    const Calls& sound_calls() { return engine_test::engine().sound_calls; }

    MainConsole console{};
};

TEST_F(SoundBanks, LoadsListBanksInOrderWithTheirNumbersAndRefuseASecondLoad) {
    EXPECT_EQ(console.call(func_8027BDC4, {menu_bank}), 0u);
    EXPECT_EQ(console.call(func_8027BF50, {crowd_bank}), 0u);
    EXPECT_EQ(console.call(func_8027BDC4, {menu_bank}), 0xEEEEu);
    const std::vector<uint32_t> list = banks();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(console.ram().read_string(list[0] + bank::name), "menu");
    EXPECT_EQ(console.ram().read_string(list[1] + bank::name), "crowd.wbk") << "listed under its third file";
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
    EXPECT_EQ(sound_calls(), (Calls{"load menu menu menu", "load crowd.ptr crowd.wbk crowd.wbk"}));
    EXPECT_EQ(word(rdram(), list[1] + bank::handle), 0x102u);

    console.call(func_8027C2E8);
    EXPECT_EQ(word(rdram(), main_segment::sound_bank_number), 2u);
}

TEST_F(SoundBanks, UnloadingTheOnlyBankGivesItsBaseBackAndUnloadingAllOfNoneLeavesTheSoundLayerAlone) {
    word(rdram(), main_segment::sound_bank_base) = 0x5000;
    console.call(func_8027BDC4, {menu_bank});
    word(rdram(), main_segment::sound_bank_base) = 0x9000;
    EXPECT_EQ(console.call(func_8027BCF4, {crowd_bank}), 0xEEEEu);
    EXPECT_EQ(console.call(func_8027BCF4, {menu_bank}), 0u);
    EXPECT_TRUE(banks().empty());
    EXPECT_EQ(word(rdram(), main_segment::sound_bank_base), 0x5000u);
    EXPECT_EQ(sound_calls().back(), "release 257");

    const size_t calls = sound_calls().size();
    console.call(func_8027C234);
    EXPECT_EQ(sound_calls().size(), calls);
    console.call(func_8027BDC4, {menu_bank});
    console.call(func_8027BDC4, {crowd_bank});
    word(rdram(), main_segment::sound_bank_base) = 0x7000;
    EXPECT_EQ(console.call(func_8027BC80), 0u);
    EXPECT_TRUE(banks().empty());
    EXPECT_EQ(word(rdram(), main_segment::sound_bank_base), 0x4000u);
    EXPECT_EQ(sound_calls().back(), "release all");
}

TEST_F(SoundBanks, CuesPlayEffectsOrMusicFromLoadedBanks) {
    console.call(func_8027BDC4, {menu_bank});
    engine_test::engine().songs[{"menu", 0x11}] = {song_file, 4};
    EXPECT_EQ(play(menu_bank, 0x1C, 0xE282), 0u);
    EXPECT_EQ(sound_calls().back(), "effect 257 28 255 127 57986");
    engine_test::engine().effects_start = false;
    EXPECT_EQ(play(menu_bank, 0x1C, 0), 0xFFFFFFFFu);

    EXPECT_EQ(play(menu_bank, 0x11, 0x8000), 0u);
    EXPECT_EQ(sound_calls()[sound_calls().size() - 2], "song " + std::to_string(song_file) + " 4 255");
    EXPECT_EQ(sound_calls().back(), "start song");

    // No song for the cue: one debug line, nothing played.
    const size_t calls = sound_calls().size();
    EXPECT_EQ(play(menu_bank, 0x12, 0x8000), 0u);
    EXPECT_EQ(sound_calls().size(), calls);
    ASSERT_EQ(boot_test::fakes().prints.size(), 1u);
    EXPECT_EQ(boot_test::fakes().prints[0].format, main_segment::music_missing_format);

    EXPECT_EQ(play(crowd_bank, 1, 0), 0xEEEEu);
    // With a sound-off switch set nothing is looked at.
    word(rdram(), main_segment::sound_muted) = 1;
    EXPECT_EQ(play(crowd_bank, 1, 0), 0u);

    EXPECT_EQ(console.call(func_8027C424), 0u);
    EXPECT_EQ(console.call(func_8027C4B4, {2}), 0u);
    EXPECT_EQ(console.call(func_8027C4B4, {1}), 0u);
    EXPECT_EQ(Calls(sound_calls().end() - 3, sound_calls().end()), (Calls{"stop effects", "stop music", "stop music"}));
    for (auto* empty : {func_8027C3A4, func_8027C41C, func_8027C4AC, func_8027C564})
        EXPECT_EQ(console.call(empty), 0u);
}

} // namespace
