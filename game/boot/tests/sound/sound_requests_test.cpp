// The sound layer with its files in a synthetic file system, the music
// player's real start-up and a recording player: start-up, levels and the songs' volume, banks with their
// reference counts, effects by number over the banks, cues by category and
// priority, the waiting stops, songs, and the synthesizer's main-bus pull.
#include "audio_fakes.hpp"
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "sound_files.hpp"

#include <boot/names.hpp>

#include <divederirid/threads.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using boot_test::audio;
using boot_test::BootConsole;
using boot_test::EffectStart;
using boot_test::fakes;
using dideve::memory::word;

constexpr uint32_t names = 0x80300000; // 32 bytes each
// Minus one as a 32-bit result. It also marks an effect that did not start and a song without a
// bank, because 0 is a valid slot.
constexpr uint32_t no_slot = 0xFFFFFFFF;
constexpr uint32_t stack_top = boot_test::test_stack_top;

// Records of the audio library the start-up test reads.
constexpr uint32_t heap_base = 0x00;
constexpr uint32_t heap_length = 0x08;
constexpr uint32_t dma_buffer_next = 0x04;
// These offsets differ in use: the sample buffers are linked through their word at 4, the
// parameter events through their word at 0, which is why list_length takes the offset of the link.
constexpr uint32_t synth_free_events = 0x2C; // parameter events, linked through their first words

uint32_t name_of(uint32_t n) { return names + 32 * n; }

// Follows the links from `head` and counts records until a zero link; an empty list gives 0. The
// list must end in zero, since nothing else stops the walk.
uint32_t list_length(uint8_t* rdram, uint32_t head, uint32_t next) {
    uint32_t length = 0;
    for (uint32_t record = head; record != 0; record = word(rdram, record + next))
        ++length;
    return length;
}

// Every test here starts on a running sound layer with the same files. A slot is an entry of the
// bank table, and what the player is asked to do is read back from the recordings in audio().
class SoundRequests : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        boot_test::reset_audio();
        // The main heap must exist before start_sound, because the file system it sets up needs
        // one. Its range begins at 0x80400000, clear of the names at 0x80300000.
        console.call(heap_init, {0x80400000, 0x80000});
        // Bank names: ALPHA (10 effects), BETA (5), GAMMA (7), MUTE (no
        // effect file), HALF (no pointer bank), the song THEME.
        const char* bank_names[] = {"ALPHA", "BETA", "GAMMA", "MUTE", "HALF", "THEME", "NONE"};
        // The tests refer to a name by its place in this list: 0 is ALPHA, 5 is THEME, and 6 is
        // NONE, for which no file is added below.
        for (uint32_t n = 0; n < 7; ++n)
            console.ram().write_string(name_of(n), bank_names[n]);
        std::vector<boot_test::RomFile> files;
        auto add = [&](const std::vector<boot_test::RomFile>& more) {
            files.insert(files.end(), more.begin(), more.end());
        };
        // The order of these additions fixes the indices into `offsets`. A full bank adds three
        // files, so offsets[1] is ALPHA's wave data.
        add(boot_test::bank_files("ALPHA", 10));
        add(boot_test::bank_files("BETA", 5));
        add(boot_test::bank_files("GAMMA", 7));
        add(boot_test::bank_files("MUTE", 0, false));
        files.push_back({"HALF.WBK", 5, std::vector<uint8_t>(0x20, 0x44), 0x20});
        files.push_back({"THEME.SNG", 5, std::vector<uint8_t>(0x60, 0x55), 0x60});
        offsets = boot_test::start_sound(console, files);
    }
    // Ends the audio thread while the console still exists; the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override { boot_test::stop_sound(console); }

    uint8_t* rdram() { return console.rdram(); }
    // The requests that load, release or wait run through here, on a console thread. Getters,
    // effect starts and cues are called directly.
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {}) {
        return console.call_on_console_thread(function, arguments);
    }
    // Takes indices into the name list, not addresses. The names carry no suffix. The answer is
    // the bank's slot, or no_slot when the bank is refused.
    uint32_t load(uint32_t a, uint32_t b, uint32_t c) {
        return call(func_80005D44, {name_of(a), name_of(b), name_of(c)});
    }
    // Reads a word of a 20-byte bank entry: 0x00 the pointer bank's address, 0x04 the effect
    // bank's address or 0, 0x08 the ROM offset of the wave data, 0x10 the reference count.
    uint32_t entry(uint32_t slot, uint32_t offset) { return word(rdram(), boot::bank_table + 20 * slot + offset); }
    // The flags are the fifth argument and go on the stack at 0x10 before the call. The answer is
    // the handle of the started effect, 0 when a stronger cue keeps its place, or no_slot when the
    // effect cannot play.
    uint32_t cue(uint32_t slot, uint32_t effect, uint32_t volume, uint32_t flags) {
        word(rdram(), stack_top + 0x10) = flags;
        return console.call(func_80005B40, {slot, effect, volume, 64});
    }

    BootConsole console;
    std::vector<uint32_t> offsets; // ALPHA .PTR .WBK .FX, BETA ..., GAMMA ..., MUTE .PTR .WBK, HALF.WBK, THEME.SNG
};

TEST_F(SoundRequests, StartUpConfiguresThePlayerAndSetsTheDefaultLevels) {
    EXPECT_EQ(word(rdram(), boot::sound_arena_heap), boot::sound_arena_memory);
    // The player memory is a block taken from the sound arena's heap, so it must lie strictly
    // inside the arena and not at its very start.
    const uint32_t memory = word(rdram(), boot::player_memory);
    EXPECT_GT(memory, boot::sound_arena_memory);
    EXPECT_LT(memory, boot::sound_arena_memory + boot::sound_arena_size);

    // The player's configuration, as its start-up put it to use: 16 voices
    // on 20 channels, the game's scheduler, the player memory as the audio
    // heap, a queue of 128 messages, 320 parameter events, 22050 Hz in frames
    // of one retrace, 4096 commands a list, 32 sample buffers of 2048 bytes,
    // the audio thread at priority 90, and no banks or flags.
    EXPECT_EQ(word(rdram(), boot::music_channel_count), 20u);
    EXPECT_EQ(word(rdram(), boot::audio_heap + heap_base), memory);
    EXPECT_EQ(word(rdram(), boot::audio_heap + heap_length), 0x27000u);
    EXPECT_EQ(word(rdram(), boot::frame_nominal), 552u);
    // The list's length is measured by distance: 4096 commands of 8 bytes put the next block
    // 0x8000 bytes further on.
    EXPECT_EQ(word(rdram(), boot::audio_out_buffers) - word(rdram(), boot::audio_command_list), 4096u * 8)
        << "the output buffer records follow the command list";
    EXPECT_EQ(word(rdram(), boot::dma_buffer_size), 2048u);
    // Nothing has played yet, so the free lists still hold the full pools and their lengths are
    // the configured counts.
    EXPECT_EQ(list_length(rdram(), word(rdram(), boot::dma_free_head), dma_buffer_next), 32u);
    EXPECT_EQ(list_length(rdram(), word(rdram(), word(rdram(), boot::synth_driver_word) + synth_free_events), 0), 320u);
    EXPECT_EQ(divederirid::thread_record(rdram(), static_cast<int32_t>(boot::audio_thread_record))->priority, 90);
    EXPECT_EQ(word(rdram(), boot::audio_control_flags), 0u);
    EXPECT_EQ(word(rdram(), boot::second_cartridge_handle), 0u);
    // Both volumes full at the player's start-up; then effects at 0x4CCC and
    // songs from music level 70 and no song level yet.
    EXPECT_EQ(audio().calls, (std::vector<std::string>{"scheduler 8005E000", "queue 128", "volume 3 7FFF",
                                                       "volume 1 4CCC", "volume 2 0"}));
    // Two sets of getters, four functions each, answer the same four levels, and both must show
    // the defaults.
    for (auto [getter, level] : {std::pair<dideve_func_t*, uint32_t>{func_800056E8, 50u},
                                 {func_800056F4, 70u},
                                 {func_80005700, 40u},
                                 {func_8000570C, 60u},
                                 {func_80005ECC, 50u},
                                 {func_80005ED8, 70u},
                                 {func_80005EE4, 40u},
                                 {func_80005EF0, 60u}})
        EXPECT_EQ(console.call(getter), level);
    EXPECT_EQ(word(rdram(), boot::loaded_song), 0u);
    EXPECT_EQ(word(rdram(), boot::song_bank_slot), no_slot);
}

// The player's start resolves the music command table of the image: a word
// that names no function is told with its command and its place in the
// table, so a wrong table shows before its command is first used; words
// that name a handler, and words the image leaves zero, are not told.
TEST(SoundStart, AMusicCommandWordThatNamesNoFunctionIsToldAtTheStart) {
    // This test does without the fixture, whose SetUp would already have started the player: the
    // table words have to be in place before start_sound.
    boot_test::reset_fakes();
    boot_test::reset_audio();
    BootConsole console;
    console.call(heap_init, {0x80400000, 0x80000});
    // Word 0 names a handler and must stay unmentioned. Command numbers are 0x80 plus the place in
    // the table: word 5 is 0x85, and word 43, or 0x2B, is 0xAB.
    word(console.rdram(), boot::sequence_command_table) = 0x80009890;
    word(console.rdram(), boot::sequence_command_table + 4 * 5) = 0x80001234;
    word(console.rdram(), boot::sequence_command_table + 4 * 43) = 0x80012346;
    testing::internal::CaptureStderr();
    boot_test::start_sound(console, {});
    const std::string told = testing::internal::GetCapturedStderr();
    // No TearDown ends the audio thread here, so the test does it itself, before the checks.
    boot_test::stop_sound(console);
    EXPECT_NE(told.find("[music] sequence command 0x85 (table word 5) names no function: 0x80001234\n"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("[music] sequence command 0xAB (table word 43) names no function: 0x80012346\n"),
              std::string::npos)
        << told;
    // Counting the messages shows that the valid word and the zero words caused none. Each search
    // starts one character after the last hit so as not to find it again.
    size_t lines = 0;
    for (size_t at = told.find("[music]"); at != std::string::npos; at = told.find("[music]", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u) << told;
}

TEST_F(SoundRequests, LevelSettersOfBothCopiesAndTheSongsVolume) {
    // Each setter is paired with the getter of its own copy, and 33 differs from all the default
    // levels. The music setters are missing here because the volumes below test them.
    for (auto [setter, getter] : {std::pair<dideve_func_t*, dideve_func_t*>{func_80005620, func_800056E8},
                                  {func_80005E04, func_80005ECC},
                                  {func_800056D0, func_80005700},
                                  {func_80005EB4, func_80005EE4},
                                  {func_800056DC, func_8000570C},
                                  {func_80005EC0, func_80005EF0}}) {
        console.call(setter, {33});
        EXPECT_EQ(console.call(getter), 33u);
    }
    // v = music × song ÷ 240 within 0-100, then × 0x7FFF ÷ 100.
    struct Case {
        uint32_t music;
        uint32_t song;
        const char* volume;
    };
    // Both divisions drop the remainder. 70 × 255 ÷ 240 gives 74, and 32767 × 74 ÷ 100 gives 24247
    // = 0x5EB7. 50 × 100 ÷ 240 gives 20, hence 6553 = 0x1999. 100 × 255 ÷ 240 gives 106 and is
    // held at 100, the full 0x7FFF.
    for (const Case& test :
         {Case{0, 240, "volume 2 0"}, Case{100, 240, "volume 2 7FFF"}, Case{100, 255, "volume 2 7FFF"},
          Case{70, 255, "volume 2 5EB7"}, Case{50, 100, "volume 2 1999"}}) {
        // The setters take only the music level, so the song's level is written straight to its
        // word first.
        word(rdram(), boot::song_level) = test.song;
        console.call(func_80005E10, {test.music});
        EXPECT_EQ(audio().calls.back(), test.volume) << test.music << " " << test.song;
        console.call(func_8000562C, {test.music});
        EXPECT_EQ(audio().calls.back(), test.volume);
    }
}

TEST_F(SoundRequests, BanksAreSharedByReferenceAndFreedByTheLastRelease) {
    const uint32_t alpha = load(0, 0, 0);
    EXPECT_EQ(alpha, 0u);
    EXPECT_EQ(entry(0, 0x08), offsets[1]) << "identified by where its wave data lies";
    EXPECT_EQ(entry(0, 0x0C), 0x30u);
    EXPECT_EQ(entry(0, 0x10), 1u);
    // Both addresses are kept because the entry is cleared when the last reference goes.
    const uint32_t pointers = entry(0, 0x00);
    const uint32_t effects = entry(0, 0x04);
    EXPECT_EQ(word(rdram(), pointers), 0x11111111u) << "the pointer bank read whole";
    EXPECT_EQ(word(rdram(), effects + 4), 10u) << "the effect bank read whole";
    char prepared[64];
    snprintf(prepared, sizeof(prepared), "pointer bank %X %X", pointers, offsets[1]);
    EXPECT_NE(std::ranges::find(audio().calls, prepared), audio().calls.end());
    // The effect file holds zero at this place, so the address found here was put in by the
    // loading.
    EXPECT_EQ(word(rdram(), effects + 0x10), pointers) << "the effects use the bank's pointers";

    // Loading the same bank again answers the same slot and only raises the count to 2; MUTE, a
    // different bank, takes slot 1.
    EXPECT_EQ(load(0, 0, 0), 0u);
    EXPECT_EQ(entry(0, 0x10), 2u);
    EXPECT_EQ(load(3, 3, 3), 1u);
    EXPECT_EQ(entry(1, 0x04), 0u) << "no effect file: no effect bank";

    // The two release functions work on one table: the first takes the count from 2 to 1, the
    // second from 1 to 0, which frees the bank.
    EXPECT_EQ(call(func_8000523C, {0}), 0u);
    EXPECT_EQ(entry(0, 0x00), pointers) << "one reference left";
    EXPECT_EQ(call(func_80005D60, {0}), 0u);
    EXPECT_EQ(entry(0, 0x00), 0u);
    EXPECT_EQ(entry(0, 0x08), 0u);
    EXPECT_EQ(audio().calls.back(), "stop 1 0") << "the second copy stopped the effects first";
    // Slot 0 was freed just now, 16 is one past the last slot, and the third is minus one. None of
    // them can be released.
    for (uint32_t slot : {0u, 16u, no_slot})
        EXPECT_EQ(call(func_8000523C, {slot}), no_slot) << slot;

    // A missing pointer bank or wave data refuses the bank and takes no slot.
    EXPECT_EQ(load(6, 6, 6), no_slot);
    // HALF has wave data but no pointer bank, while NONE has neither. BETA then landing in slot 0,
    // with MUTE still in 1, shows that the refusals kept nothing.
    EXPECT_EQ(load(4, 4, 4), no_slot);
    EXPECT_EQ(load(1, 1, 1), 0u) << "the freed slot is the first free one";

    // Releases all 16 slots at once, after stopping the songs (2) and then the effects (1).
    EXPECT_EQ(call(func_80005DE8), 0u);
    for (uint32_t slot = 0; slot < 16; ++slot)
        EXPECT_EQ(entry(slot, 0x00), 0u);
    EXPECT_EQ(std::vector<std::string>(audio().calls.end() - 2, audio().calls.end()),
              (std::vector<std::string>{"stop 2 0", "stop 1 0"}));
    EXPECT_EQ(word(rdram(), boot::song_bank_slot), no_slot);
}

TEST_F(SoundRequests, EffectNumbersRunOverTheBanksInSlotOrder) {
    load(0, 0, 0);
    load(3, 3, 3);
    load(1, 1, 1);
    load(2, 2, 2);
    // MUTE sits in slot 1 without effects and takes up no numbers: ALPHA has 0 to 9, BETA in slot
    // 2 has 10 to 14, and GAMMA in slot 3 has 15 to 21.
    const uint32_t alpha = entry(0, 0x04);
    const uint32_t beta = entry(2, 0x04);
    const uint32_t gamma = entry(3, 0x04);
    struct Case {
        uint32_t number;
        uint32_t bank;
        uint32_t effect;
    };
    for (const Case& test : {Case{0, alpha, 0}, Case{9, alpha, 9}, Case{10, beta, 0}, Case{14, beta, 4},
                             Case{15, gamma, 0}, Case{21, gamma, 6}}) {
        // Emptied for each case, so that entry 0 is the first function's start and entry 1 the
        // second's. The handle is read before the call because the player gives it out during the
        // call.
        audio().effects.clear();
        const uint32_t handle = audio().next_handle;
        EXPECT_EQ(console.call(func_80004FAC, {test.number, 300, 10, 7}), handle) << test.number;
        ASSERT_EQ(audio().effects.size(), 1u);
        EXPECT_EQ(audio().effects[0], (EffectStart{test.bank, test.effect, 300, 10, 1, 7})) << test.number;
        // The first function passes its volume of 300 on unchanged. This one keeps the low byte,
        // 0xFF of 0x1FF, and halves it to 0x7F.
        console.call(func_80005A24, {test.number, 0x1FF, 10, 7});
        EXPECT_EQ(audio().effects[1], (EffectStart{test.bank, test.effect, 0x7F, 10, 1, 7}))
            << "the volume byte halved";
    }
    audio().effects.clear();
    // 10 + 0 + 5 + 7 effects make 21 the last number, so 22 starts nothing in either function.
    EXPECT_EQ(console.call(func_80004FAC, {22, 100, 10, 7}), no_slot);
    EXPECT_EQ(console.call(func_80005A24, {22, 100, 10, 7}), no_slot);
    EXPECT_TRUE(audio().effects.empty());

    // An effect of one bank by its own number.
    word(rdram(), stack_top + 0x10) = 3;
    // Takes the slot and the effect's number within that bank. BETA has five effects, so 4 is its
    // last and 5 is refused.
    EXPECT_NE(console.call(func_80004EE8, {2, 4, 100, 10}), no_slot);
    EXPECT_EQ(audio().effects.back(), (EffectStart{beta, 4, 100, 10, 1, 3}));
    EXPECT_EQ(console.call(func_80004EE8, {2, 5, 100, 10}), no_slot) << "beyond the bank's effects";
    EXPECT_EQ(console.call(func_80004EE8, {1, 0, 100, 10}), no_slot) << "a bank without effects";
}

// Bit 15 of the flags says that bits 7 to 9 hold a category; without it the category is 0. The low
// seven bits are taken from 30 to give the priority, which can become negative.
struct CueCase {
    const char* name;
    uint32_t flags;
    uint32_t category; // the table entry written
    uint32_t volume;   // from 200 with effects 50 and crowd level 60
    int32_t priority;
};

void PrintTo(const CueCase& test, std::ostream* out) { *out << test.name; }

class Cue : public SoundRequests, public testing::WithParamInterface<CueCase> {};

TEST_P(Cue, CategoryAndPriorityComeFromTheFlags) {
    const CueCase& test = GetParam();
    load(0, 0, 0);
    const uint32_t handle = cue(0, 3, 200, test.flags);
    ASSERT_EQ(audio().effects.size(), 1u);
    EXPECT_EQ(audio().effects[0],
              (EffectStart{entry(0, 0x04), 3, test.volume, 64, 1, static_cast<uint32_t>(test.priority)}));
    EXPECT_EQ(word(rdram(), boot::cue_handles + 4 * test.category), handle);
    EXPECT_EQ(word(rdram(), boot::cue_priorities + 4 * test.category), static_cast<uint32_t>(test.priority));
}

// 0x0385 has 7 in its category bits but no bit 15, so it counts as category 0 with priority 25.
// 0x8280 | 10 is category 5: volume 120 and priority 51. Category 1 divides by 120 instead of 100
// and gets 83, and 127 in the low bits gives priority -97.
INSTANTIATE_TEST_SUITE_P(Cases, Cue,
                         testing::Values(CueCase{"no_category_bit_means_category_0", 0x0385, 0, 200 * 50 / 100, 30 - 5},
                                         CueCase{"category_1_is_quieter", 0x8080, 1, 200 * 50 / 120, 30},
                                         CueCase{"category_3", 0x8180 | 0x7F, 3, 200 * 50 / 100, 30 - 127},
                                         CueCase{"category_5_takes_the_crowd_level_and_31_more", 0x8280 | 10, 5,
                                                 200 * 60 / 100, 30 - 10 + 31}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundRequests, AStrongerCrowdCueIsNotCutOffByAWeakerOne) {
    load(0, 0, 0);
    // A crowd cue stored with priority 55 (bits 6) is still sounding.
    const uint32_t strong = cue(0, 1, 100, 0x8280 | 6);
    EXPECT_EQ(word(rdram(), boot::cue_priorities + 20), 55u);
    // Marks the handle as still playing for the recording player. Without this the stored priority
    // of 30 - 6 + 31 = 55 would not hold back a weaker cue.
    audio().sounding.insert(strong);
    // A refusal answers 0, not minus one, and leaves the stored handle and priority as they were.
    EXPECT_EQ(cue(0, 2, 100, 0x8280 | 10), 0u) << "priority 51 is refused";
    EXPECT_EQ(audio().effects.size(), 1u);
    EXPECT_EQ(word(rdram(), boot::cue_handles + 20), strong);
    // Equal or stronger cuts it off; once it has ended, a weaker one plays.
    const uint32_t equal = cue(0, 2, 100, 0x8280 | 6);
    EXPECT_EQ(audio().calls.back(), "stop handle " + std::to_string(strong));
    EXPECT_EQ(word(rdram(), boot::cue_handles + 20), equal);
    // The equal cue's handle was never put among the sounding ones, so it counts as ended and
    // priority 51 may replace 55.
    const uint32_t weak = cue(0, 2, 100, 0x8280 | 10);
    EXPECT_NE(weak, 0u);
    EXPECT_EQ(word(rdram(), boot::cue_priorities + 20), 51u);
}

TEST_F(SoundRequests, CuesThatCannotPlayStoreMinusOne) {
    load(0, 0, 0);
    // ALPHA's effects end at 9. 0x8100 is category 2, whose entry lies 8 bytes into the table; the
    // failed start still writes minus one there.
    EXPECT_EQ(cue(0, 10, 100, 0x8100), no_slot) << "beyond the bank's effects";
    EXPECT_EQ(word(rdram(), boot::cue_handles + 8), no_slot);
    EXPECT_EQ(cue(5, 0, 100, 0x8100), no_slot) << "a free slot";
    EXPECT_EQ(cue(16, 0, 100, 0x8100), no_slot) << "no such slot";
    EXPECT_TRUE(audio().effects.empty());
    // A category above the six the tables hold plays but writes nothing
    // after the tables.
    const uint32_t after_handles = word(rdram(), boot::cue_handles + 4 * 7);
    const uint32_t after_priorities = word(rdram(), boot::cue_priorities + 4 * 7);
    EXPECT_NE(cue(0, 0, 100, 0x8380), no_slot);
    EXPECT_EQ(word(rdram(), boot::cue_handles + 4 * 7), after_handles);
    EXPECT_EQ(word(rdram(), boot::cue_priorities + 4 * 7), after_priorities);
}

TEST_F(SoundRequests, WaitingStopsHoldTheDispatcherAndGiveWayUntilSilence) {
    size_t yields = 0;
    fakes().on_yield = [&](uint8_t*) { ++yields; };
    // The player reports itself busy for three polls, and the waiting stop yields once for each.
    audio().busy_polls = 3;
    fakes().calls.clear();
    call(func_80005718);
    EXPECT_EQ(yields, 3u);
    EXPECT_EQ(audio().calls.back(), "stop 2 0");
    const std::string dispatcher = std::to_string(boot::dispatcher_thread_record);
    // The dispatcher thread is stopped first and started again last, with the priority change
    // between.
    EXPECT_EQ(fakes().calls, (std::vector<std::string>{"stop " + dispatcher, "priority 50", "start " + dispatcher}));
    audio().busy_polls = 1;
    call(func_80004E54);
    EXPECT_EQ(yields, 4u);
    EXPECT_EQ(audio().calls.back(), "stop 1 0");
    call(func_80004D60, {3});
    EXPECT_EQ(audio().calls.back(), "stop 3 0");
    console.call(func_80005A04);
    console.call(func_80004EC8);
    EXPECT_EQ(std::vector<std::string>(audio().calls.end() - 2, audio().calls.end()),
              (std::vector<std::string>{"stop 3 0", "stop 3 0"}));
    EXPECT_EQ(yields, 4u) << "stopping everything does not wait";
    // The handler refers to the local counter, so it is removed before the test returns and
    // TearDown runs.
    fakes().on_yield = nullptr;
}

TEST_F(SoundRequests, ASongIsLoadedWithItsBankAndStartedOnRequest) {
    const size_t start_up_calls = audio().calls.size();
    console.call(func_8000578C);
    EXPECT_EQ(audio().calls.size(), start_up_calls) << "no song: nothing to start";
    // Takes the song's name, its bank's name and the song level. The bank goes through the same
    // table as the others and lands in slot 0. 70 × 240 ÷ 240 stays 70, and 32767 × 70 ÷ 100 is
    // 22936 = 0x5998.
    call(func_800057E0, {name_of(5), name_of(0), 240});
    const uint32_t song = word(rdram(), boot::loaded_song);
    ASSERT_NE(song, 0u);
    EXPECT_EQ(word(rdram(), song), 0x55555555u);
    EXPECT_EQ(word(rdram(), boot::song_level), 240u);
    EXPECT_EQ(word(rdram(), boot::song_bank_slot), 0u);
    EXPECT_EQ(entry(0, 0x08), offsets[1]);
    EXPECT_NE(std::ranges::find(audio().calls, "volume 2 5998"), audio().calls.end()) << "music 70, song 240";
    // The player must be given the song's bank before the song itself, so the order of the last
    // two calls is checked.
    console.call(func_80004BF0);
    char current[32];
    char started[32];
    snprintf(current, sizeof(current), "current bank %X", entry(0, 0x00));
    snprintf(started, sizeof(started), "song %X", song);
    EXPECT_EQ(std::vector<std::string>(audio().calls.end() - 2, audio().calls.end()),
              (std::vector<std::string>{current, started}));

    // The next song lets the last one and its bank go; one that does not open
    // leaves none.
    call(func_80004C44, {name_of(6), name_of(1)});
    // NONE has no song file, so the request ends with neither song nor bank: slot 0 is empty too,
    // although BETA was named as the bank. A later start then does nothing.
    EXPECT_EQ(word(rdram(), boot::loaded_song), 0u);
    EXPECT_EQ(word(rdram(), boot::song_bank_slot), no_slot);
    EXPECT_EQ(entry(0, 0x00), 0u) << "the song's bank released";
    const size_t calls = audio().calls.size();
    console.call(func_8000578C);
    EXPECT_EQ(audio().calls.size(), calls);
}

// The synthesizer's record chain leads to the main bus's source, whose pull
// handler gets a0 unchanged and the position after the clear command.
void source_pull(uint8_t* rdram, dideve_context* ctx) {
    // The position comes in a1. The source writes one 8-byte command there and returns the
    // position behind it, sign-extended as the registers hold 32-bit values.
    const auto position = static_cast<uint32_t>(ctx->r5);
    word(rdram, position) = static_cast<uint32_t>(ctx->r4);
    word(rdram, position + 4) = 0x12345678;
    ctx->r2 = dideve::sign_extend(position + 8);
}

TEST(SoundBus, MainBusPullClearsPullsTheSourceAndMixes) {
    // Handing the function to the console gives it an address in the game's memory, so that the
    // bus record can name it as its handler.
    BootConsole console({source_pull});
    uint8_t* rdram = console.rdram();
    constexpr uint32_t synthesizer = 0x80300000;
    constexpr uint32_t bus = 0x80300100;
    constexpr uint32_t commands = 0x80310000;
    word(rdram, boot::synth_driver_word) = synthesizer;
    word(rdram, synthesizer + 0x30) = bus;
    word(rdram, bus + 0x04) = console.address_of(source_pull);
    // 32 bytes are four commands: the clear, the source's own with the unchanged 0xAB, and two
    // mixes. The mixes must follow the position the source returned, or they would overwrite its
    // command.
    EXPECT_EQ(console.call(func_8000E500, {0xAB, commands}), commands + 32);
    EXPECT_EQ(console.ram().read_words(commands, 8),
              (std::vector<uint32_t>{0x020004E0, 0x000002E0, 0xAB, 0x12345678, 0x0C007FFF, 0x07C004E0, 0x0C007FFF,
                                     0x09300650}));
}

} // namespace
