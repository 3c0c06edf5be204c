/*
 * Builds small display lists and a task record in emulated console RAM, runs the task prologue
 * over them and reads the words back. The writers share the fixed addresses below and depend on
 * each other: the frame list writer returns its size in bytes, which has to reach the task record
 * before the prologue runs. A test then compares the list's first command and the triangle words
 * of the called body. The graphics task counter outlives a single test, so it is compared as a
 * difference.
 */
#include <presentation/display_list_prologue.hpp>

#include <velmor_test/console_ram.hpp>

#include <divederirid/context.hpp>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using quarn::gfx_ext::display_list_prologue;
using quarn::gfx_ext::PrologueSwitches;

constexpr uint32_t task = dideve::memory::console_base + 0x100000;
constexpr uint32_t list = dideve::memory::console_base + 0x200000;
constexpr uint32_t body = dideve::memory::console_base + 0x250000;
constexpr uint32_t body_matrix = dideve::memory::console_base + 0x260000;
constexpr uint32_t body_vertices = dideve::memory::console_base + 0x270000;
constexpr uint32_t ram_end = dideve::memory::console_end;

// Only this exact pair at the head of a graphics task's list is replaced by extended_on; with
// another address in the second word it stays as it was.
constexpr std::array<uint32_t, 2> set_segment_six{0xDB060000, 0x00000000};
constexpr std::array<uint32_t, 2> extended_on{0xE0525464, 0x10000064};
constexpr std::array<uint32_t, 2> culling_off{0xD9FFFBFF, 0x00000000};
constexpr std::array<uint32_t, 2> end_list{0xDF000000, 0x00000000};

// Eight words, so 32 bytes: the triangles of a body begin at its address + 32.
const std::vector<uint32_t> body_setup{0xE3001201, 0x00002000,  0xD7000002, 0x14001400,
                                       0xDA380003, body_matrix, 0x01012024, body_vertices};
// Sixteen words, the same number as in culled, so the replacement fits in place and nothing behind
// the body moves.
const std::vector<uint32_t> torso{0x06000204, 0x00020004, 0x06000406, 0x00040006, 0x06020804, 0x00080204,
                                  0x06020A08, 0x000A0208, 0x060C0E10, 0x00100E12, 0x06140C10, 0x00160C14,
                                  0x06181A1C, 0x00181C1E, 0x061A201C, 0x001A2220};
// The two side quads once each, culling on for the rest, off at the end.
const std::vector<uint32_t> culled{0x06000204, 0x00000406, 0x06020804, 0x00020A08, 0xD9FFFFFF, 0x00000400,
                                   0x060C0E10, 0x00100E12, 0x06140C10, 0x00160C14, 0x06181A1C, 0x00181C1E,
                                   0x061A201C, 0x001A2220, 0xD9FFFBFF, 0x00000000};

struct Task {
    uint32_t type = 1;
    uint32_t size = 0; // 0: the list built below
};

class Prologue : public ::testing::Test {
protected:
    velmor_test::ConsoleRam ram;

    // The record holds the type at its start, the list's address at 0x30 and the list's size in
    // bytes at 0x34.
    void write_task(uint32_t type, uint32_t list_start, uint32_t size) {
        ram.write_word(task, type);
        ram.write_word(task + 0x30, list_start);
        ram.write_word(task + 0x34, size);
    }

    void write_body(uint32_t at, const std::vector<uint32_t>& triangles) {
        ram.write_words(at, body_setup);
        ram.write_words(at + 32, triangles);
    }

    // Set segment 6, then the far body called with culling off, then the end.
    uint32_t write_frame_list(uint32_t start, uint32_t target) {
        // Four commands of two words each, so the returned size is 4 x 8 = 32 bytes.
        std::vector<uint32_t> words{set_segment_six.begin(), set_segment_six.end()};
        words.insert(words.end(), culling_off.begin(), culling_off.end());
        words.insert(words.end(), {0xDE000000, target});
        words.insert(words.end(), end_list.begin(), end_list.end());
        ram.write_words(start, words);
        return static_cast<uint32_t>(4 * words.size());
    }

    std::vector<uint32_t> first_command() const { return ram.read_words(list, 2); }
    // Skips the 32 bytes of set-up, so that only the triangle words are compared.
    std::vector<uint32_t> torso_at(uint32_t at) const { return ram.read_words(at + 32, 16); }
};

TEST_F(Prologue, OnlyGraphicsTasksAreCountedAndGetTheExtendedCommands) {
    struct Case {
        const char* name;
        uint32_t type;
        std::array<uint32_t, 2> first;
        std::array<uint32_t, 2> expected_first;
        int32_t frames_counted;
    };
    // Counting depends on the task type alone: a graphics task whose list starts with something
    // else still adds one frame, though its first command is kept.
    const Case cases[] = {
        {"graphics task", 1, set_segment_six, extended_on, 1},
        {"audio task", 2, set_segment_six, set_segment_six, 0},
        {"graphics list starting otherwise", 1, culling_off, culling_off, 1},
        {"segment 6 set to another address", 1, {0xDB060000, 0x00100000}, {0xDB060000, 0x00100000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ram.write_words(list, c.first);
        write_task(c.type, list, 64);
        const int32_t before = quarn::gfx_ext::gfx_frames.load();
        display_list_prologue(ram.rdram(), task, PrologueSwitches{});
        EXPECT_EQ(quarn::gfx_ext::gfx_frames.load() - before, c.frames_counted);
        EXPECT_EQ(first_command(), std::vector<uint32_t>(c.expected_first.begin(), c.expected_first.end()));
    }
}

TEST_F(Prologue, FarBodiesLoseTheirSecondTorsoCardsOnlyWhenEverythingMatches) {
    std::vector<uint32_t> first_word_differs = torso;
    // One changed bit in the first word and, below, another in the last word show that both ends
    // of the sixteen triangle words take part in the match.
    first_word_differs[0] ^= 1;
    std::vector<uint32_t> last_word_differs = torso;
    last_word_differs[15] = 0x001A2222;
    struct Case {
        const char* name;
        uint32_t target;
        std::vector<uint32_t> triangles;
        bool culled;
    };
    // The two cases at the end of RAM are neighbours, as targets must be multiples of 8. A body at
    // ram_end - 96 would end exactly at ram_end and is refused; one at ram_end - 104 ends at
    // ram_end - 8 and is changed.
    const Case cases[] = {
        {"far body", body, torso, true},
        {"target not 8-aligned", body + 4, torso, false},
        // A body's set-up and triangles take 96 bytes, which must end below
        // the end of RAM.
        {"target above the last whole body in RAM", ram_end - 96, torso, false},
        {"target highest allowed", ram_end - 96 - 8, torso, true},
        {"first triangle word differs", body, first_word_differs, false},
        {"last triangle word differs", body, last_word_differs, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Body and list are both written anew for each case, because the prologue changes them in
        // place: a culled body or a replaced first command would otherwise carry over.
        write_body(c.target, c.triangles);
        write_task(1, list, write_frame_list(list, c.target));
        display_list_prologue(ram.rdram(), task, PrologueSwitches{});
        EXPECT_EQ(torso_at(c.target), c.culled ? culled : c.triangles);
        // The first command is replaced in every case here, whether or not the body matched.
        EXPECT_EQ(first_command(), std::vector<uint32_t>(extended_on.begin(), extended_on.end()));
    }
}

// A target below RAM (a physical address, say) would be read outside the
// console's memory; so would a list the task places past its end.
TEST_F(Prologue, PointersOutsideConsoleRamAreNotFollowed) {
    write_task(1, list, write_frame_list(list, 0x00250000));
    display_list_prologue(ram.rdram(), task, PrologueSwitches{});
    EXPECT_EQ(first_command(), std::vector<uint32_t>(extended_on.begin(), extended_on.end()));

    // The list starts 8 bytes before the end of RAM but claims 64 bytes. The task still counts as
    // a frame.
    write_task(1, ram_end - 8, 64);
    const int32_t before = quarn::gfx_ext::gfx_frames.load();
    display_list_prologue(ram.rdram(), task, PrologueSwitches{});
    EXPECT_EQ(quarn::gfx_ext::gfx_frames.load() - before, 1);
    // Called directly, with a range that runs 16 bytes past the end of RAM; the result 0 means
    // that no body was changed.
    EXPECT_EQ(quarn::gfx_ext::fix_far_torsos(ram.rdram(), ram_end - 0x10, 0x20), 0);
}

TEST_F(Prologue, OnlyListsOf16To24000BytesAreScanned) {
    struct Case {
        const char* name;
        uint32_t size;
        bool culled;
    };
    // The call is the list's last command, so the smaller sizes reach it.
    const Case cases[] = {
        {"15 bytes", 15, false},
        {"16 bytes", 16, true},
        {"24000 bytes", 24000, true},
        {"24008 bytes", 24008, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_body(body, torso);
        // Rounds the size down to whole commands and takes the last one. 16 bytes put the call at
        // list + 8, 24000 at list + 23992. 15 bytes round down to 8, which gives list itself:
        // there is no room for a call behind the first command, and none is written.
        const uint32_t call = list + (c.size & ~7U) - 8;
        ram.write_words(list, set_segment_six);
        if (call > list) {
            // The culling command has to stand directly before the call. With 16 bytes that place
            // is the list's first command, so it overwrites the segment command there.
            ram.write_words(call - 8, culling_off);
            ram.write_words(call, std::array<uint32_t, 2>{0xDE000000, body});
        }
        write_task(1, list, c.size);
        display_list_prologue(ram.rdram(), task, PrologueSwitches{});
        EXPECT_EQ(torso_at(body), c.culled ? culled : torso);
        // Clears the culling command and the call, so that the next, longer list does not still
        // contain them.
        ram.write_words(call - 8, std::array<uint32_t, 4>{});
    }
}

TEST_F(Prologue, APatchedBodyIsLeftAloneAndTheFixCanBeSwitchedOff) {
    write_body(body, torso);
    const uint32_t size = write_frame_list(list, body);
    // The result is the number of bodies changed. The second run finds the culled words, which no
    // longer equal the torso words it looks for, and returns 0.
    EXPECT_EQ(quarn::gfx_ext::fix_far_torsos(ram.rdram(), list, size), 1);
    EXPECT_EQ(quarn::gfx_ext::fix_far_torsos(ram.rdram(), list, size), 0);
    EXPECT_EQ(torso_at(body), culled);

    // The body was culled above, so its triangles are put back before the run with the switch off.
    // That switch affects the body alone: the frame is still counted and the first command still
    // replaced.
    write_body(body, torso);
    write_task(1, list, write_frame_list(list, body));
    const int32_t before = quarn::gfx_ext::gfx_frames.load();
    display_list_prologue(ram.rdram(), task, PrologueSwitches{.jersey_fix = false});
    EXPECT_EQ(torso_at(body), torso);
    EXPECT_EQ(quarn::gfx_ext::gfx_frames.load() - before, 1);
    EXPECT_EQ(first_command(), std::vector<uint32_t>(extended_on.begin(), extended_on.end()));
}

} // namespace
