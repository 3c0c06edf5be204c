// The options and rules screen of the Controller Pak headless on the
// process manager with scripted input, over the game's file on an in-memory
// pak: the port cursor and its status line, round trips of the options
// record and the rules halfword, and the error dialog.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_dialog_pages.hpp"
#include "save_file_pak.hpp"
#include "season_pak_fakes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace main_test;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t screen_arguments = 0x806F0300; // direction, kind
constexpr uint32_t player = 1;
constexpr uint32_t screen_tag = 0x6000;
constexpr uint32_t title_owner = 0x7000;
constexpr uint32_t status_owner = 0x7001;
// Each set covers four consecutive image addresses, 0x0A000400 to 0x0A000403 and 0x0A000410 to
// 0x0A000413, indexed by port. lit_port tells a highlighted picture from a plain one by address,
// so the two ranges must stay apart.
constexpr uint32_t port_images = 0x0A000400;
constexpr uint32_t lit_images = 0x0A000410;
// The directions belong in the first half of an input pair (held), confirm and back in the second
// (pressed). Values repeat between the halves: 2 is down when held and back when pressed, so the
// position decides the meaning.
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;
constexpr uint32_t back = 2;
constexpr uint32_t load = 0;
constexpr uint32_t save = 1;
constexpr uint32_t options_kind = 1;
constexpr uint32_t rules_kind = 2;
constexpr uint32_t options_record = 0x802B87E8;
constexpr uint32_t rules_halfword = 0x802B87E0; // record 1's

float port_x(uint32_t port) { return 100.0f + 100.0f * static_cast<float>(port); }

// Body of the screen's process. Its arguments come from console RAM, where run_screen leaves them
// before starting it. The note after the call is reached only once the screen has returned, and
// run_screen takes that entry as proof that it ended.
void options_screen(uint8_t* rdram, dideve_context* ctx) {
    using dideve::memory::byte;
    using dideve::memory::word;
    // Ports 0 and 1 with a usable pak, 2 a controller alone, 3 nothing, as
    // if the controllers had just been looked at.
    for (auto [port, status] : {std::pair{0u, 3}, {1u, 3}, {2u, 1}, {3u, 0}}) {
        byte(rdram, boot::port_flags + port) = static_cast<uint8_t>(status);
        // All four ports get the usable flag, so what separates them here is the port_flags value
        // alone: 3 reads as "PAK", 1 as "NO PAK" and 0 as "NOTHING" in the status line.
        byte(rdram, boot::pak_usable + port) = 1;
    }
    ctx->r4 = word(rdram, screen_arguments);
    ctx->r5 = word(rdram, screen_arguments + 4);
    ctx->r6 = player;
    func_80268620(rdram, ctx);
    note("done");
}

// SetUp resets the fakes, plants the tables and strings the screen reads, then inserts a pak whose
// file is all zeros. A test may call run_screen several times on the same console, so RAM and pak
// contents carry over from one run to the next, while the dialog record and the journal start
// afresh.
class PakOptions : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        season_test::reset_season();
        std::vector<menu_test::Picture> pictures;
        for (uint32_t i = 0; i < 4; ++i) {
            pictures.push_back({port_images + i, 32, 32});
            pictures.push_back({lit_images + i, 32, 32});
            // Three tables of four words lie back to back: x positions, plain images, lit images.
            // Port 2, for example, has x 300 at 0x80294388 and its images at 0x80294398 and
            // 0x802943A8.
            dideve::memory::single(rdram(), 0x80294380 + 4 * i) = port_x(i);
            ram().write_word(0x80294390 + 4 * i, port_images + i);
            ram().write_word(0x802943A0 + 4 * i, lit_images + i);
            ram().write_byte(boot::pak_usable + i, 1);
        }
        menu_test::plant_menu_data(console, pictures);
        console.call(func_8025A19C);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        const std::pair<uint32_t, const char*> formats[] = {
            {0x802ACA6C, "OPTIONS"}, {0x802ACA84, "RULES"},  {0x802AC9EC, "STATUS"},
            {0x802ACA0C, "NOTHING"}, {0x802ACA24, "PAK"},    {0x802ACA44, "NO PAK"},
            {0x802ACAA8, "ACCESS"},  {0x802AC938, "LOADED"}, {0x802AC964, "SAVED"}};
        for (const auto& [address, text] : formats)
            ram().write_string(address, std::string("\x1b%dc\x1b%dc") + text);
        // Same two leading escapes as the formats above, but with a number at the end in place of
        // a fixed word; it produces the port numbers "1" to "4" beside the title.
        ram().write_string(0x802AC8E8, "\x1b%dc\x1b%dc%d");
        pak_dialog_test::plant(ram(), player);
        pak_test::prepare(console);
        pak_test::insert_pak(console, std::vector<uint8_t>(pak_test::file_size, 0));
    }
    void TearDown() override { pak_test::finish(); }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // Runs the screen with a script of inputs, each held two frames and
    // released one; `look` runs after each input. Whether it ended.
    bool run_screen(uint32_t direction, uint32_t kind, std::vector<std::pair<uint32_t, uint32_t>> inputs,
                    std::function<void()> look = {}, uint32_t settle = 130) {
        // Both records are emptied first, so the return value and dialog.seen describe this run
        // alone. A check on dialog.seen must therefore follow the run it is about.
        journal().events.clear();
        dialog.clear();
        ram().write_word(screen_arguments, direction);
        ram().write_word(screen_arguments + 4, kind);
        console.run([&](Scheduler& scheduler) {
            // The controllers process gets a frame's head start on the screen and is stopped again
            // before this run ends, so the next run can start its own.
            scheduler.call(func_802740D4, {process_name, 0x4321, console.address_of(pak_test::controllers_process), 0},
                           {0, 0, 0});
            menu_test::frames(scheduler, 1);
            scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(options_screen), 0}, {0, 0, 0});
            menu_test::frames(scheduler, 6);
            // This first look comes before any input, so a test collecting results gets one entry
            // more than it has inputs.
            if (look)
                look();
            for (auto [held, pressed] : inputs) {
                // One input takes three frames. The switches go back to zero before the next one,
                // so two rights in a row count as two moves instead of one long hold.
                menu_test::set_switches(rdram(), player, held, pressed);
                menu_test::frames(scheduler, 2);
                menu_test::set_switches(rdram(), player, 0, 0);
                menu_test::frames(scheduler, 1);
                dialog.look(rdram(), pressed);
                if (look)
                    look();
            }
            // The default leaves 130 more frames for the pak work and the closing of the screen. A
            // test that examines a screen still open can pass 0.
            menu_test::frames(scheduler, settle);
            pak_test::stop_controllers_process(rdram());
            menu_test::frames(scheduler, 2);
        });
        return !journal().events.empty();
    }

    std::vector<std::string> lines(uint32_t owner) {
        std::vector<std::string> found;
        for (const auto& text : menu_test::texts_of(rdram(), owner))
            found.push_back(text.string);
        return found;
    }

    // The port the highlight shows, from its image.
    int32_t lit_port() {
        // Sprites with the screen's tag but a plain port image are passed over; -1 means that no
        // highlight is up.
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), screen_tag))
            if (sprite.image >= lit_images && sprite.image < lit_images + 4)
                return static_cast<int32_t>(sprite.image - lit_images);
        return -1;
    }

    MainConsole console{{options_screen, pak_test::controllers_process}};
    pak_dialog_test::Pages dialog{player};
};

TEST_F(PakOptions, TheCursorStartsAtThePlayersPortAndShowsEachPortsStatus) {
    std::vector<int32_t> lit;
    std::vector<std::string> statuses;
    std::vector<uint32_t> number_colours;
    // Nothing in the script confirms or backs out, so the screen must still be running. Its texts
    // are therefore still there for the checks after the run.
    EXPECT_FALSE(run_screen(
        load, options_kind, {{left, 0}, {right, 0}, {right, 0}, {right, 0}, {right, 0}},
        [&] {
            lit.push_back(lit_port());
            const auto status = lines(status_owner);
            statuses.push_back(status.empty() ? "" : status.back());
        },
        0));
    // The cursor begins at port 1, the player's own, goes left to 0 and then right to 3. The last
    // right leaves it on 3: the row does not wrap.
    EXPECT_EQ(lit, (std::vector<int32_t>{1, 0, 1, 2, 3, 3}));
    EXPECT_EQ(statuses, (std::vector<std::string>{"PAK", "PAK", "PAK", "NO PAK", "NOTHING", "NOTHING"}));
    EXPECT_EQ(lines(title_owner), (std::vector<std::string>{"OPTIONS", "1", "2", "3", "4"}));
    const auto numbers = menu_test::texts_of(rdram(), title_owner);
    for (uint32_t port = 0; port < 4; ++port) {
        // Entry 0 is the title, so port p's number is entry p + 1. The brighter colour is expected
        // on port 3, where the cursor stopped.
        EXPECT_EQ(numbers[1 + port].x, port_x(port));
        EXPECT_EQ(ram().read_word(numbers[1 + port].sprite + main_segment::sprite::colour),
                  port == 3 ? 0xFFFFFF00u : 0xFFA3A300u);
    }
}

TEST_F(PakOptions, TheOptionsRecordAndTheRulesHalfwordRoundTripThroughThePak) {
    std::vector<uint8_t> options(20);
    // Rising values from 0x30 to 0x43 make a shifted or shortened copy show up in the comparison.
    for (uint32_t i = 0; i < 20; ++i)
        options[i] = static_cast<uint8_t>(0x30 + i);
    options[0] = 50; // sound levels the apply step accepts
    ram().write_bytes(options_record, options);
    ram().write_half(rules_halfword, 0xBEEF);

    // The left is needed because the cursor starts on port 1 and the pak is in port 0; the confirm
    // then accepts that port.
    EXPECT_TRUE(run_screen(save, options_kind, {{left, 0}, {0, confirm}}));
    std::vector<uint8_t> file = pak_test::file_on_pak(console);
    // Fatal on a mismatch, since the next line takes the first 20 bytes by iterator and needs them
    // to exist.
    ASSERT_EQ(file.size(), pak_test::file_size);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 20), options);
    EXPECT_TRUE(run_screen(save, rules_kind, {{left, 0}, {0, confirm}}));
    file = pak_test::file_on_pak(console);
    // The rules halfword follows the 20 option bytes directly, high byte first: 0xBEEF becomes
    // 0xBE at 0x14 and 0xEF at 0x15.
    EXPECT_EQ(file[0x14], 0xBE);
    EXPECT_EQ(file[0x15], 0xEF);
    EXPECT_TRUE(dialog.seen.empty()) << "no pak error";
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), screen_tag).empty());
    EXPECT_TRUE(lines(title_owner).empty());
    EXPECT_TRUE(lines(status_owner).empty());

    // Cleared so that 0xBEEF can come back only from the pak.
    ram().write_half(rules_halfword, 0);
    EXPECT_TRUE(run_screen(load, rules_kind, {{left, 0}, {0, confirm}}));
    EXPECT_EQ(ram().read_half(rules_halfword), 0xBEEFu);
    // Offset 0x13 is the last byte of the options record, which held 0x43 after the save. Finding
    // 0x77 in RAM shows that the load reaches the record's end and reads the newly inserted file.
    file[0x13] = 0x77;
    pak_test::insert_pak(console, file);
    EXPECT_TRUE(run_screen(load, options_kind, {{left, 0}, {0, confirm}}));
    EXPECT_EQ(ram().read_byte(options_record + 19), 0x77u) << "the record loaded from the pak";
}

// Port 1, where the player's cursor starts, has a pak on record, but its
// controller has none in the slot: the pak library finds no valid file
// system there at every access. The dialog's first choice makes the file,
// which fails there and brings back the screen of that failure; the player
// then goes on without the pak. Loading
// gives up at the first dialog.
TEST_F(PakOptions, AnAccessErrorTakesTheErrorDialogAndBackingOutDoesNothing) {
    const std::vector<uint8_t> before = pak_test::file_on_pak(console);
    // No left here, so the first confirm picks port 1. The second, after two idle inputs, takes
    // the dialog's first choice; the 30 idle inputs give the pages 90 frames to pass before down
    // and confirm leave.
    std::vector<std::pair<uint32_t, uint32_t>> script = {{0, confirm}, {0, 0}, {0, 0}, {0, confirm}};
    script.insert(script.end(), 30, {0, 0});
    script.insert(script.end(), {{down, 0}, {0, confirm}});
    EXPECT_TRUE(run_screen(save, rules_kind, script));
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"NOFIL", "MAKIN", "MADE?", "NOFIL"}))
        << "the making notice, its failure, then the screen of the failure";
    EXPECT_EQ(pak_test::file_on_pak(console), before) << "the pak in port 0 is left alone";

    ram().write_half(rules_halfword, 0x1111);
    EXPECT_TRUE(run_screen(load, rules_kind, {{0, confirm}, {0, 0}, {0, 0}, {down, 0}, {0, confirm}}));
    EXPECT_EQ(dialog.seen, (std::vector<std::string>{"NOFIL"}));
    EXPECT_EQ(ram().read_half(rules_halfword), 0x1111u) << "giving up changes nothing";

    // Backing out at the port choice ends the screen before any pak access, so not even the first
    // dialog appears.
    EXPECT_TRUE(run_screen(load, rules_kind, {{0, back}}));
    EXPECT_TRUE(dialog.seen.empty());
}

} // namespace
