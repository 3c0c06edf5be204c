// Codes on the versus screen headless on the process manager: icons cycled
// by held buttons, codes submitted with a direction, the flag words they
// set, the computer's copy and the codes settled when the entry ends.
#include "screen_fixture.hpp"
#include "screen_hooks.hpp"

#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t codes = 0x80282F70;
constexpr uint32_t flag_a = 0x80282F00;
constexpr uint32_t flag_b = 0x80282F04;
constexpr uint32_t flag_c = 0x80282F10;
constexpr uint32_t lines = 0x806E4000;
constexpr uint32_t game_mode = 0x8028B998;
constexpr uint32_t week = 0x802EF6F1;
constexpr uint32_t computer_box = 0x802837A8;
constexpr uint32_t signed_in = 0x806E5000;

// One row of the code table, with k as its index. The value packs the icons (a, b, c) as the hex
// digits c, a, b: (1, 2, 3) is 0x312, and one press of b alone is 0x001. In the flags, 0x01 clears
// the code after plays, 0x04 keeps the computer from copying it, 0x08 needs both teams, 0x10 lets
// a whole team cancel it and 0x40 refuses it in a season.
struct Code {
    uint32_t k, value, direction, flags, flag_word, category;
    const char* first;
    const char* second;
};

class CodeEntry : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        velmor_test::ConsoleView& ram = console.ram();
        for (uint32_t player = 0; player < 4; ++player) {
            for (uint32_t slot = 0; slot < 3; ++slot)
                single(rdram(), 0x80283634 + 12 * player + 4 * slot) = 50.0f + 120.0f * player + 20.0f * slot;
            word(rdram(), 0x80283674 + 4 * player) = 60 + 120 * player;
            single(rdram(), 0x80283684 + 4 * player) = 80.5f;
            word(rdram(), 0x80283664 + 4 * player) = 0x11111100 * (player + 1);
        }
        for (uint32_t slot = 0; slot < 3; ++slot) {
            single(rdram(), 0x80283694 + 4 * slot) = 10.0f + slot;
            word(rdram(), 0x802AAF54 + 4 * slot) = 2 - slot;
        }
        single(rdram(), 0x802836A0) = 15.0f;
        // There is one picture for each icon value from 0 to 5, which matches the wrap to 0 on the
        // sixth press.
        for (uint32_t value = 0; value < 6; ++value)
            word(rdram(), 0x8028361C + 4 * value) = picture(value);
        for (uint32_t frame = 0; frame < 10; ++frame)
            word(rdram(), 0x80283EF4 + 4 * frame) = picture(10 + frame);
        ram.write_string(0x802AAF68, "\x1b%dc\x1b%dc%s");
        ram.write_string(0x802AAF98, "\x1b%dc\x1b%dcWEEK %d");
        ram.write_string(0x802AAFD8, "\x1b%dc\x1b%dcPLAYOFFS");
        ram.write_string(0x802AAFEC, "\x1b%dc\x1b%dcFINAL");
        // Players 0 and 2 are human by default; tests that need others overwrite this mask before
        // they run the entry.
        word(rdram(), main_segment::human_slots) = 0b0101;
        // The signed-in records: no teams beaten.
        for (uint32_t player = 0; player < 4; ++player)
            word(rdram(), main_segment::slot_status + 4 * player) = signed_in + 60 * player;
    }

    void add(const Code& code) {
        uint32_t first = 0;
        uint32_t second = 0;
        // A missing line is stored as address 0, not as an empty string.
        if (code.first != nullptr) {
            // Each row owns 0x40 bytes of text, half for each line, so a line including its
            // terminator must fit in 0x20 bytes or it runs into the next one.
            first = lines + 0x40 * code.k;
            console.ram().write_string(first, code.first);
        }
        if (code.second != nullptr) {
            second = lines + 0x40 * code.k + 0x20;
            console.ram().write_string(second, code.second);
        }
        // A row is seven words, 28 bytes, and this order is the layout the console code reads. The
        // flag word is stored as an address, so a code can point at any word in RAM.
        console.ram().write_words(codes + 28 * code.k,
                                  std::vector<uint32_t>{code.value, code.direction, code.flags, code.flag_word,
                                                        code.category, first, second});
    }

    // Player p's held byte from tick t on (until the next entry).
    void script(uint32_t player, std::map<uint32_t, uint8_t> bytes) { scripts[player] = std::move(bytes); }
    // The presses that set the icons to (a, b, c) from 0, starting at tick
    // t, then the direction: one press (and a release) every other tick.
    static std::map<uint32_t, uint8_t> enter(uint32_t t, uint32_t a, uint32_t b, uint32_t c, uint8_t direction) {
        std::map<uint32_t, uint8_t> bytes;
        // There are five rounds whatever the icons are, so the direction falls on tick t + 10 and
        // players with the same t submit together. For (1, 2, 3) the rounds hold 0x70, 0x60, 0x40,
        // 0 and 0. Values above 5 cannot be entered this way.
        for (uint32_t round = 0; round < 5; ++round) {
            const uint8_t buttons =
                static_cast<uint8_t>((round < a ? 1 : 0) | (round < b ? 2 : 0) | (round < c ? 4 : 0));
            // The icon buttons sit in the high half of the held byte and the direction in the low
            // half, hence the shift by four.
            bytes[t] = static_cast<uint8_t>(buttons << 4);
            bytes[t + 1] = 0;
            t += 2;
        }
        bytes[t] = direction;
        bytes[t + 1] = 0;
        return bytes;
    }

    uint32_t run_entry_process(std::function<void(uint32_t)> observe = nullptr) {
        // The observer is captured by value, since the callback is stored in the fixture and
        // outlasts this call.
        each_tick = [this, observe](uint32_t tick) {
            uint32_t held = 0;
            for (const auto& [player, bytes] : scripts) {
                // A script lists only changes, so the byte in force is the last one at or before
                // this tick. With a script starting at tick 10, nothing is held at tick 9.
                auto at = bytes.upper_bound(tick);
                if (at != bytes.begin())
                    held |= static_cast<uint32_t>(std::prev(at)->second) << (8 * player);
            }
            // All players share one word with a byte each: player 2's 0x20 becomes 0x200000. It is
            // set before the observer runs.
            hold(held);
            if (observe)
                observe(tick);
        };
        return run_entry(func_8024B784, 0, 2000);
    }

    // Scripts stay in place between runs, so a second run replays the same presses unless the test
    // clears or replaces them.
    std::map<uint32_t, std::map<uint32_t, uint8_t>> scripts;
};

TEST_F(CodeEntry, AMatchedCodeSetsThePlayersBitShowsItsNameAndExtendsTheScreen) {
    // Icons (1, 2, 3) and up: code 0x312.
    add({5, 0x312, 1, 0, flag_a, 4, "BIG HEADS", "ON"});
    script(0, enter(10, 1, 2, 3, 1));
    std::vector<std::string> names;
    uint32_t sparkles = 0;
    const uint32_t ticks = run_entry_process([&](uint32_t) {
        // The names are sampled until some appear and then kept. String group 5 belongs to player
        // 0, and player p's group is 5 + p.
        if (names.empty())
            names = strings_of(5);
        // This only notes that a process with this entry was seen at some tick; it does not count
        // how many there were.
        for (uint32_t record : main_test::process_records(rdram()))
            if (word(rdram(), record + main_segment::process::entry) == 0x8024B0E8)
                sparkles = std::max<uint32_t>(sparkles, 1);
    });
    EXPECT_EQ(word(rdram(), flag_a), 1u);
    EXPECT_EQ(names, (std::vector<std::string>{"BIG HEADS", "ON"}));
    EXPECT_EQ(sparkles, 1u);
    // Six ticks first, then 211 of the entry and 60 more for the code.
    EXPECT_EQ(ticks, 6u + 211u + 60u + 1u);
}

TEST_F(CodeEntry, WithoutACodeTheEntryLasts211TicksAndClearsTheCodesThenRunsTheHouseRules) {
    add({7, 0x111, 2, 0, flag_b, 4, "A", nullptr});
    // Leftover bits from before the entry, which have to be gone by the time the house rules run.
    word(rdram(), flag_b) = 0xF;
    word(rdram(), flag_c) = 0;
    // The hook runs inside the entry's end, so it can see the order: the flags are already cleared
    // when it is called, and its own 0xF in flag_c survives only if nothing clears that word
    // afterwards.
    hooks().house_rules = [](uint8_t* memory) {
        EXPECT_EQ(word(memory, flag_b), 0u) << "cleared before the hook";
        word(memory, flag_c) = 0xF;
    };
    EXPECT_EQ(run_entry_process(), 6u + 211u + 1u);
    EXPECT_EQ(hooks().calls, std::vector<std::string>{"house rules"});
    EXPECT_EQ(word(rdram(), flag_c), 0xFu) << "a house rule's flag stays";
}

TEST_F(CodeEntry, SixPressesBringAnIconBackToZeroAndCodeZeroKeepsTheNamesUp) {
    add({3, 0x000, 8, 0, flag_a, 4, "ZERO", nullptr});
    add({4, 0x100, 4, 0, flag_b, 4, "FIRST", nullptr});
    std::map<uint32_t, uint8_t> bytes = enter(10, 0, 0, 1, 4);
    // The first code is submitted at tick 20 with icon c at 1. The six presses, at ticks 30 to 40,
    // lead to code 0 only if the icons started from 0 again after it, since 1 + 6 would wrap to 1.
    for (uint32_t press = 0; press < 6; ++press) {
        bytes[30 + 2 * press] = 0x70;
        bytes[31 + 2 * press] = 0;
    }
    bytes[50] = 8; // all icons at 0 again: code 0
    bytes[51] = 0;
    script(0, bytes);
    std::vector<std::string> names_after;
    run_entry_process([&](uint32_t tick) {
        // Tick 60 is ten ticks after code 0 was submitted, so both names have had time to appear.
        if (tick == 60)
            names_after = strings_of(5);
    });
    EXPECT_EQ(word(rdram(), flag_b), 1u);
    EXPECT_EQ(word(rdram(), flag_a), 1u) << "code 0 is a code like any other";
    EXPECT_EQ(names_after, (std::vector<std::string>{"FIRST", "ZERO"})) << "code 0 leaves the earlier names up";
}

TEST_F(CodeEntry, CodesAreSettledWhenTheEntryEnds) {
    struct Case {
        const char* name;
        uint32_t flags;
        bool four_ports;
        uint32_t taking_part;
        std::vector<uint32_t> players; // who enter it
        uint32_t expected;
    };
    // Expected words hold one bit per player. In four-port games ports 0 and 1 form one team and 2
    // and 3 the other, so players 0, 1 and 3 first set 0b1011; with flag 0x10 the complete team 0
    // and 1 drops out and 0b1000 = 8 remains.
    const Case cases[] = {
        {"both teams needed, one entered", 0x08, false, 0b0011, {0}, 0},
        {"both teams needed, both entered", 0x08, false, 0b0011, {0, 1}, 3},
        {"both teams of four, one side", 0x08, true, 0b1111, {0, 1}, 0},
        {"both teams of four, both sides", 0x08, true, 0b1111, {1, 2}, 6},
        {"a whole team cancels", 0x10, true, 0b1111, {0, 1, 3}, 8},
        {"a team cancels only in four-port games", 0x10, false, 0b0011, {0, 1}, 3},
    };
    for (const Case& test : cases) {
        add({9, 0x001, 1, test.flags, flag_a, 4, "X", nullptr});
        word(rdram(), main_segment::four_player_mode) = test.four_ports ? 1 : 0;
        word(rdram(), main_segment::human_slots) = test.taking_part;
        // Without this, players from the previous case would enter the code again.
        scripts.clear();
        for (uint32_t player : test.players)
            script(player, enter(10, 0, 1, 0, 1));
        run_entry_process();
        EXPECT_EQ(word(rdram(), flag_a), test.expected) << test.name;
    }
}

TEST_F(CodeEntry, TheHigherOfTwoEntriesWinsAndASeasonRefusesItsCodes) {
    // Rows 10 and 20 share the same value and direction, so one entry matches both and only the
    // row with the higher index may set its flag.
    add({10, 0x020, 2, 0, flag_a, 4, "LOW", nullptr});
    add({20, 0x020, 2, 0, flag_b, 4, "HIGH", nullptr});
    add({30, 0x002, 2, 0x40, flag_c, 4, "NO SEASON", nullptr});
    script(0, enter(10, 2, 0, 0, 2));
    // Player 2 enters 0x002, so a success shows as bit 2, the value 4, in flag_c.
    script(2, enter(10, 0, 2, 0, 2));
    run_entry_process();
    EXPECT_EQ(word(rdram(), flag_a), 0u);
    EXPECT_EQ(word(rdram(), flag_b), 1u);
    EXPECT_EQ(word(rdram(), flag_c), 4u) << "outside a season";

    // The same scripts are replayed with only the mode changed, and flag_c must also lose the 4
    // left by the first run.
    word(rdram(), game_mode) = 2; // a season game
    run_entry_process();
    EXPECT_EQ(word(rdram(), flag_c), 0u);
}

TEST_F(CodeEntry, SeasonHeaderNamesTheWeekByTheAdvancedSeasonsLimits) {
    struct Case {
        int32_t advanced;
        uint8_t week;
        const char* line;
    };
    // The stored week counts from 0, so 16 is shown as week 17. The advanced setting moves both
    // limits by one: the playoffs start at 18 instead of 17, and the final is 21 instead of 20.
    const Case cases[] = {
        {0, 0, "WEEK 1"},   {0, 16, "WEEK 17"},  {0, 17, "PLAYOFFS"}, {0, 20, "FINAL"},
        {1, 17, "WEEK 18"}, {1, 18, "PLAYOFFS"}, {1, 20, "PLAYOFFS"}, {1, 21, "FINAL"},
    };
    word(rdram(), game_mode) = 2;
    for (const Case& test : cases) {
        quarn_adv = test.advanced;
        byte(rdram(), week) = test.week;
        std::vector<std::string> header;
        run_entry_process([&](uint32_t tick) {
            if (tick == 1)
                header = strings_of(2);
        });
        EXPECT_EQ(header, std::vector<std::string>{test.line}) << test.advanced << " " << int{test.week};
        // Removes the strings of group 2, so the next case cannot read this one's header.
        console.call_on_console_thread(func_8027A010, {2, 0xFFFFFFFF});
    }
    word(rdram(), game_mode) = 1;
    // The placeholder has to be replaced by an empty list, which proves that the sample at tick 1
    // was really taken.
    std::vector<std::string> header{"unset"};
    run_entry_process([&](uint32_t tick) {
        if (tick == 1)
            header = strings_of(2);
    });
    EXPECT_TRUE(header.empty()) << "no header outside a season";
}

TEST_F(CodeEntry, TheComputerCopiesACodeByItsCategoryUnlessTheOtherTeamHasAHuman) {
    struct Case {
        const char* name;
        uint32_t category;
        uint32_t flags;
        uint32_t taking_part;
        uint32_t expected;
    };
    // Player 0 enters the code, and the computer's copy shows as player 2's bit, turning 0b0001
    // into 0b0101. Flag 0x04 overrides even category 6, and so does a human in player 2's place.
    const Case cases[] = {
        {"category 6: always", 6, 0, 0b0001, 0b0101},
        {"category 4: never", 4, 0, 0b0001, 0b0001},
        {"category 0 with no teams beaten: never", 0, 0, 0b0001, 0b0001},
        {"never copied by its flags", 6, 0x04, 0b0001, 0b0001},
        {"a human on the other team", 6, 0, 0b0101, 0b0001},
    };
    for (const Case& test : cases) {
        add({12, 0x001, 1, test.flags, flag_a, test.category, "COPY", nullptr});
        word(rdram(), main_segment::human_slots) = test.taking_part;
        // The box word and the strings of group 7, which is 5 + player 2, are cleared for each
        // case, because a copy is recognised by both of them being filled.
        word(rdram(), computer_box) = 0;
        console.call_on_console_thread(func_8027A010, {7, 0xFFFFFFFF});
        scripts.clear();
        script(0, enter(10, 0, 1, 0, 1));
        std::vector<std::string> computer_names;
        run_entry_process([&](uint32_t tick) {
            // The code is submitted at tick 20, which leaves the computer 20 ticks to copy it
            // before the sample.
            if (tick == 40)
                computer_names = strings_of(2 + 5);
        });
        EXPECT_EQ(word(rdram(), flag_a), test.expected) << test.name;
        const bool copied = test.expected != 0b0001;
        EXPECT_EQ(computer_names, copied ? std::vector<std::string>{"COPY"} : std::vector<std::string>{}) << test.name;
        EXPECT_EQ(word(rdram(), computer_box) != 0, copied) << test.name;
    }
}

TEST_F(CodeEntry, ClearingAfterPlaysTakesOnlyThoseCodesAndTheFullClearingTakesEveryWord) {
    // Only this row carries flag 0x01, so clearing after plays must empty its word and leave the 6
    // of the next row alone.
    add({1, 0x001, 1, 0x01, flag_a, 4, nullptr, nullptr});
    add({2, 0x002, 1, 0x00, flag_b, 4, nullptr, nullptr});
    // This row's flag word lies far from the block filled below, so the full clearing can reach it
    // only through the address in the table.
    add({3, 0x003, 1, 0x00, 0x806E6000, 4, nullptr, nullptr});
    word(rdram(), flag_a) = 5;
    word(rdram(), flag_b) = 6;
    console.call(func_8024AE60);
    EXPECT_EQ(word(rdram(), flag_a), 0u);
    EXPECT_EQ(word(rdram(), flag_b), 6u);

    // The block is 67 words long and ends directly before the code table at 0x80282F70. A clearing
    // that ran one word too far would wipe the value of the table's first row, which is why that
    // word is set and checked too.
    for (uint32_t at = 0x80282E64; at <= 0x80282F6C; at += 4)
        word(rdram(), at) = 0xABCD;
    word(rdram(), 0x806E6000) = 7;
    word(rdram(), 0x80282F70) = 0x001;
    console.call(func_8024AEA4);
    for (uint32_t at = 0x80282E64; at <= 0x80282F6C; at += 4)
        EXPECT_EQ(word(rdram(), at), 0u) << std::hex << at;
    EXPECT_EQ(word(rdram(), 0x806E6000), 0u) << "a flag word outside the block";
    EXPECT_EQ(word(rdram(), 0x80282F70), 0x001u) << "the code table itself stays";
}

} // namespace
