// A save state taken while the option screens wait: the rule drop-down with
// its value picker open, the sound levels drop-down, the screen adjust's
// position adjuster under its help panel, and the controller options
// waiting in their wrapper while the button configuration runs. The
// processes are put back passes later and resume through their recorded
// sites; from there on every pass sees the console RAM of a run that was
// never interrupted.
#include "dropdown_scene.hpp"
#include "engine_fakes.hpp"
#include "process_snapshot.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::word;

constexpr uint32_t process_name = 0x806F0100;

struct Input {
    uint32_t direction;
    uint32_t pressed;
};

// Port 0: the sound levels; port 1: the rules; port 2: the controller
// options; port 3: the screen adjust.
std::array<Input, 4> inputs_in_pass(uint32_t pass) {
    std::array<Input, 4> in{};
    if (pass == 6 || pass == 7 || pass == 10 || pass == 19)
        in[0].direction = 8;
    if (pass == 23)
        in[0].pressed = 1;
    if (pass >= 5 && pass < 9)
        in[1].direction = 8; // opens the picker
    if (pass == 17 || pass == 18)
        in[1].direction = 2;
    if (pass == 21)
        in[1].pressed = 1;
    if (pass == 2 || pass == 6)
        in[2].pressed = 1; // the configuration, then port 2's buttons
    if (pass == 2)
        in[3].pressed = 1;
    if (pass >= 8 && pass < 26)
        in[3].direction = 8;
    return in;
}

// Controller 2's button status word.
uint32_t status_in_pass(uint32_t pass) {
    if (pass == 18)
        return 0x0010;
    return pass == 22 ? 0x1000 : 0;
}

uint32_t word_in(const std::vector<uint8_t>& ram, uint32_t address) {
    uint32_t value = 0;
    std::memcpy(&value, ram.data() + dideve::memory::host_offset(address), sizeof value);
    return value;
}

GameRun play(std::optional<uint32_t> snapshot_at, std::optional<uint32_t> restore_at, uint32_t passes) {
    GameRun run;
    run.snapshot_at = snapshot_at;
    run.restore_at = restore_at;
    std::vector<menu_test::Picture> pictures{{0x481, 16, 16}, {0x482, 16, 16}};
    for (uint32_t image : {0x0A000446u, 0x0A000447u, 0x0A000448u, 0x0A00044Cu, 0x0A000444u, 0x0A000445u, 0x0A000460u,
                           0x0A000470u, 0x0A0004C6u, 0x0A0004CAu, 0x0A0004C7u, 0x0A0004C8u, 0x0A000500u})
        pictures.push_back({image, 16, 16});
    for (uint32_t k = 0; k < 9; ++k)
        pictures.push_back({0x0A000600 + k, 8, 8});
    dropdown_test::DropDownConsole scene{pictures};
    velmor_test::ConsoleView& ram = scene.ram();
    ram.write_string(process_name, "TEST");
    for (uint32_t format : {0x802AC138u, 0x802AC154u, 0x802AC170u, 0x802AC184u, 0x802AC198u, 0x802AC1B4u, 0x802AC204u,
                            0x802AC280u, 0x802AC2B0u, 0x802AC2CCu, 0x802AC2E4u, 0x802AC2F8u, 0x802AC310u, 0x802AC334u,
                            0x802AC360u, 0x802AC38Cu, 0x802AC3B4u, 0x802AC3E0u, 0x802AC3F4u, 0x802AC408u})
        ram.write_string(format, "\x1b%dc\x1b%dcTEXT");
    for (uint32_t name : {0x802AC1D4u, 0x802AC29Cu, 0x802AC2A8u, 0x802AC328u})
        ram.write_string(name, "NAME");
    // The rows and lists of the drop-downs.
    const uint32_t label = scene.string("ROW");
    for (uint32_t table : {0x8028BDCCu, 0x8028BE28u, 0x8028BE34u, 0x8028BE80u})
        for (uint32_t r = 0; r < 4; ++r)
            ram.write_word(table + 4 * r, label);
    for (uint32_t r = 0; r < 4; ++r) {
        ram.write_word(0x802AC0AC + 4 * r, r);
        ram.write_word(0x806F6000 + 4 * r, label);
        ram.write_word(0x8028BE08 + 8 * r, 0x806F6000);
        ram.write_word(0x8028BE08 + 8 * r + 4, 3);
    }
    for (uint32_t i = 0; i < 4; ++i) {
        ram.write_word(0x8028BE40 + 4 * i, 0x0A000500);
        ram.write_word(0x8028BEBC + 4 * i, 0x5C00 + i);
        ram.write_word(0x8028BECC + 4 * i, 0x6C00 + i);
        ram.write_word(0x8028BEDC + 8 * i, 0x0A000460);
        ram.write_word(0x8028BEDC + 8 * i + 4, 0x0A000470);
        ram.write_byte(boot::port_flags + i, 1);
    }
    ram.write_words(boot::button_masks,
                    std::vector<uint32_t>{0x8000, 0x4000, 0x2000, 0x0020, 0x0010, 0x0008, 0x0004, 0x0002, 0x0001});
    ram.write_words(boot::port_players, std::vector<uint32_t>{0, 1, 2, 3});
    for (uint32_t c = 0; c < 4; ++c)
        ram.write_words(boot::custom_mappings + 36 * c,
                        std::vector<uint32_t>{0x10, 0x20, 0x40, 0x40, 0x20, 0, 0, 0, 0x40});
    for (uint32_t k = 0; k < 9; ++k)
        ram.write_word(0x8028BEFC + 4 * k, 0x0A000600 + k);
    ram.write_words(0x8028BEB0, std::vector<uint32_t>{0x5E00, 0x5E01, 0x5E02});
    ram.write_words(boot::video_base_h_start, std::vector<uint32_t>{128, 40, 688, 450});
    ram.write_bytes(0x802B87E8, std::vector<uint8_t>{5, 5, 5, 5});

    engine_test::engine().on_pass = pass_hook(run, [](uint8_t* rdram, uint32_t pass) {
        const auto in = inputs_in_pass(pass);
        for (uint32_t port = 0; port < 4; ++port)
            menu_test::set_switches(rdram, port, in[port].direction, in[port].pressed);
        word(rdram, boot::last_buttons + 4 * 2) = status_in_pass(pass);
    });
    scene.console.run([&](Scheduler& scheduler) {
        for (uint32_t port = 0; port < 4; ++port) {
            constexpr uint32_t entries[4] = {0x8025CCE0, 0x8025C0E0, 0x8025E1EC, 0x8025D4CC};
            scheduler.call(func_802740D4, {process_name, 0x6711, entries[port], port}, {40, 300, 0});
        }
        menu_test::frames(scheduler, passes);
    });
    engine_test::engine().on_pass = nullptr;
    return run;
}

TEST(DropDownsResume, WaitingOptionScreensResumeThroughTheirSitesAndReplayEveryPass) {
    const GameRun reference = play(std::nullopt, std::nullopt, 30);
    ASSERT_EQ(reference.frames.size(), 31u);

    const GameRun resumed = play(12, 15, 33);
    uint32_t nested = 0;
    for (const resumable::ThreadImage& image : resumed.saved_processes) {
        ASSERT_GE(image.depth, 2u);
        EXPECT_EQ(image.entries[image.depth - 1].site, 1698u) << "parked in process_sleep";
        nested += image.depth >= 3 ? 1 : 0;
    }
    EXPECT_GE(resumed.saved_processes.size(), 5u) << "four screens and the button configuration";
    EXPECT_GE(nested, 3u) << "the picker, the adjuster and the wrapper wait inside their drop-downs";
    expect_resumed_passes(reference, resumed, 30);
    // The screens went on after the restore: the picker's choice, the
    // levels, the moved picture and the rewritten map.
    const std::vector<uint8_t>& last = reference.last_ram;
    EXPECT_EQ(word_in(last, 0x802B87E0) >> 16, 0x0001u) << "rule field 0 of record 1";
    EXPECT_EQ((word_in(last, 0x802B87E8) >> 16) & 0xFF, 8u) << "item 5, the music level";
    EXPECT_GT(static_cast<int32_t>(word_in(last, boot::screen_size_width)), 10);
    EXPECT_EQ(word_in(last, boot::custom_mappings + 36 * 2 + 4 * 4), 0x10u) << "button 4 joined the first action";
}

} // namespace
