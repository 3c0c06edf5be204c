// The Controller Pak check on the real process manager with the controller
// thread up: the pak library answers each port's requests over the
// in-memory pak image in the first port (the other ports are empty).
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_image.hpp"

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <divederirid/input.hpp>
#include <divederirid/threads.hpp>

#include <pak_hooks_placeholder.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using menu_test::calls_starting;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t player = 0;
constexpr uint32_t dialog_owner = 0x500;
constexpr uint32_t dialog_panel_owner = 0x501;

// Only the first controller is connected, with a pak in its slot.
divederirid::input::ConnectedDeviceInfo device_info(int controller) {
    if (controller != 0)
        return {0, 0};
    return {1, 1};
}

// The checking process: the controllers start, the check runs for player 0,
// and the controller thread ends with it.
void checker(uint8_t* rdram, dideve_context* ctx) {
    cont_init(rdram, ctx);
    ctx->r4 = player;
    func_8025B08C(rdram, ctx);
    note("checked");
    osDestroyThread(rdram, static_cast<int32_t>(boot::controller_thread_record));
}

class PakCheck : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        boot_test::fakes().yield_waits = true;
        divederirid::input::set_callbacks({nullptr, nullptr, nullptr, device_info});
        menu_test::plant_menu_data(console);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_byte(boot::inode_cache_bank, boot::inode_cache_empty);
        ram().write_string(boot::pak_entry_format, "%s");
        ram().write_string(boot::pak_check_name, "");
        ram().write_string(boot::pak_probe_name, "");
    }
    void TearDown() override {
        divederirid::input::set_callbacks({});
        pak_placeholder::remove_image();
    }

    velmor_test::ConsoleView& ram() { return console.ram(); }

    std::vector<std::string> dialog_texts() {
        std::vector<std::string> strings;
        for (const auto& text : menu_test::texts_of(console.rdram(), dialog_owner))
            strings.push_back(text.string);
        return strings;
    }

    MainConsole console{{checker}};
};

// A formatted pak without the game's file can be used: the check asks
// every port, finds no damage and no foreign file, and opens no dialog.
TEST_F(PakCheck, AFormattedPakWithoutTheGamesFileIsUsableWithoutADialog) {
    pak_placeholder::insert_image(boot_test::PakImage::formatted().bytes());
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(checker), 0}, {0, 0, 0});
        menu_test::frames(scheduler, 2);
        EXPECT_EQ(journal().events.size(), 1u) << "the check is over";
    });
    EXPECT_TRUE(dialog_texts().empty());
    EXPECT_TRUE(menu_test::sprites_tagged(console.rdram(), dialog_panel_owner).empty());
    EXPECT_TRUE(calls_starting("reprobe").empty());
    boot_test::PakImage after;
    after.bytes() = pak_placeholder::image();
    EXPECT_TRUE(boot_test::PakImage::id_sums_valid(after.block(1)));
}

} // namespace
