// The Controller Pak manager headless on the process manager with scripted
// input over an in-memory pak in the first port: the port picker held
// within the four ports, the note list of the pak, and a note deleted only
// when the player answers yes.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "pak_dialog_pages.hpp"
#include "save_file_pak.hpp"
#include "season_pak_fakes.hpp"

#include <ovl_b/functions.hpp>

#include <boot/names.hpp>
#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace main_test;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t screen_arguments = 0x806F0300; // the player
constexpr uint32_t player = 0;
constexpr uint32_t image_owner = 0x6F70;
constexpr uint32_t list_owner = 0x691;
constexpr uint32_t port_icons = 0x0A000400;
constexpr uint32_t port_cursors = 0x0A000410;
constexpr uint32_t selector = 0x0A000592;

constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;
constexpr uint32_t confirm = 1;
constexpr uint32_t back = 2;

void manager(uint8_t* rdram, dideve_context* ctx) {
    call_game(rdram, ctx, ovl_b_func_802FA6C0, {screen_arguments});
    note("ended");
}

class PakManager : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        season_test::reset_season();
        console.load_overlay(Overlay::front_end);
        std::vector<menu_test::Picture> pictures{
            {0x0A00058D, 16, 16}, {0x0A000590, 16, 16}, {selector, 16, 16}, {0x0A000591, 16, 16}};
        for (uint32_t port = 0; port < 4; ++port) {
            pictures.push_back({port_icons + port, 32, 32});
            pictures.push_back({port_cursors + port, 32, 32});
            ram().write_word(0x8032DFB0 + 4 * port, port_icons + port);
            ram().write_word(0x8032DFC0 + 4 * port, port_cursors + port);
            dideve::memory::single(rdram(), 0x8032DFD0 + 12 * port) = 100.0f + 100.0f * static_cast<float>(port);
            dideve::memory::single(rdram(), 0x8032DFD4 + 12 * port) = 240.0f;
            dideve::memory::single(rdram(), 0x8032DFD8 + 12 * port) = 90.0f;
        }
        menu_test::plant_menu_data(console, pictures);
        // The question box's selector and answer pictures.
        ram().write_word(0x80294260, selector);
        ram().write_word(0x80294264, selector);
        for (uint32_t k = 0; k < 22; ++k)
            ram().write_word(0x802841B8 + 4 * k, 0x0A000591);
        pak_test::prepare(console);
        pak_dialog_test::plant(ram(), player);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        const std::pair<uint32_t, const char*> formats[] = {
            {0x803391C8, "PAK MANAGER"}, {0x803391E4, "PLAYER %d"},  {0x80339204, "CHOOSE"}, {0x80339304, "NOTHING"},
            {0x80339324, "CONTROLLER"},  {0x80339340, "ONLY"},       {0x80339354, "PAK"},    {0x80339374, "COUNT %d"},
            {0x8033938C, "FREE %d"},     {0x803393A4, "UNREADABLE"}, {0x803393BC, "PAK"},    {0x803393D4, "OTHER PAK"},
            {0x8033928C, "NOTES"},       {0x8033929C, "PAGE %d"},    {0x803392B0, "%d"},     {0x803392BC, "%d"},
            {0x803392C8, "NOTE"},        {0x803392D8, "FREE"},       {0x803392EC, "LEFT %d"}};
        for (const auto& [address, text] : formats)
            ram().write_string(address, text);
        for (uint32_t port = 0; port < 4; ++port)
            ram().write_byte(boot::pak_usable + port, 1);
        ram().write_word(0x8032E000, 0);
        ram().write_word(0x8032E004, 0xFFFFFFFF);
    }
    void TearDown() override { pak_test::finish(); }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // Runs the manager with a script of inputs, each held two frames and
    // released two; `look` runs after each. True when the screen ended.
    bool run_screen(std::vector<std::pair<uint32_t, uint32_t>> inputs, std::function<void()> look = {}) {
        journal().events.clear();
        ram().write_word(screen_arguments, player);
        console.run([&](Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, 0x4321, console.address_of(pak_test::controllers_process), 0},
                           {0, 0, 0});
            menu_test::frames(scheduler, 1);
            scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(manager), 0}, {0, 0, 0});
            menu_test::frames(scheduler, 4);
            for (auto [held, pressed] : inputs) {
                menu_test::set_switches(rdram(), player, held, pressed);
                menu_test::frames(scheduler, 2);
                menu_test::set_switches(rdram(), player, 0, 0);
                menu_test::frames(scheduler, 2);
                if (look)
                    look();
            }
            menu_test::frames(scheduler, 3);
            pak_test::stop_controllers_process(rdram());
            menu_test::frames(scheduler, 2);
        });
        return journal().events.size() == 1 && journal().events[0].ends_with(" ended");
    }

    int32_t cursor_port() {
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), image_owner))
            if (sprite.image >= port_cursors && sprite.image < port_cursors + 4)
                return static_cast<int32_t>(sprite.image - port_cursors);
        return -1;
    }

    bool asking() {
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), 0x6F71))
            if (sprite.image == selector)
                return true;
        return false;
    }

    std::vector<std::string> lines(uint32_t owner) {
        std::vector<std::string> found;
        for (const auto& text : menu_test::texts_of(rdram(), owner))
            found.push_back(text.string);
        return found;
    }

    MainConsole console{{manager, pak_test::controllers_process}};
};

// The picker starts on port 1 and stays within ports 1 to 4: left on the
// first and right on the last leave it where it is. Back ends the screen
// and everything it showed is gone.
TEST_F(PakManager, ThePortPickerStaysWithinTheFourPorts) {
    std::vector<int32_t> ports;
    EXPECT_TRUE(run_screen({{left, 0}, {right, 0}, {right, 0}, {right, 0}, {right, 0}, {left, 0}, {0, back}},
                           [&] { ports.push_back(cursor_port()); }));
    EXPECT_EQ(ports, (std::vector<int32_t>{0, 1, 2, 3, 3, 2, -1}));
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), image_owner).empty());
    EXPECT_TRUE(lines(0x690).empty());
    EXPECT_TRUE(lines(list_owner).empty());
    EXPECT_EQ(ram().read_word(0x8032E000), 0u);
}

// The list of a pak holding the game's file: note 1 is that file, the
// others free. Confirming on it asks; only yes deletes it. Confirming on a
// free note asks nothing.
TEST_F(PakManager, ANoteIsDeletedOnlyOnYes) {
    struct Case {
        const char* name;
        std::vector<std::pair<uint32_t, uint32_t>> inputs;
        bool asked;
        bool kept;
    };
    // The answer's animation runs a while before the list takes input again.
    const std::vector<std::pair<uint32_t, uint32_t>> answer_shown(8, {0, 0});
    auto script = [&](std::vector<std::pair<uint32_t, uint32_t>> asking) {
        asking.insert(asking.end(), answer_shown.begin(), answer_shown.end());
        asking.insert(asking.end(), {{0, back}, {0, back}});
        return asking;
    };
    const std::vector<Case> cases{
        {"yes", script({{0, confirm}, {0, confirm}, {up, 0}, {0, confirm}}), true, false},
        {"no", script({{0, confirm}, {0, confirm}, {0, confirm}}), true, true},
        {"free note", script({{0, confirm}, {down, 0}, {0, confirm}}), false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        pak_test::insert_pak(console, std::vector<uint8_t>(pak_test::file_size, 0x5A));
        bool asked = false;
        std::vector<std::string> first_rows;
        EXPECT_TRUE(run_screen(test.inputs, [&] {
            asked = asked || asking();
            const auto list = lines(list_owner);
            if (first_rows.empty() && list.size() > 6)
                first_rows.assign(list.begin(), list.begin() + 6);
        }));
        EXPECT_EQ(asked, test.asked);
        EXPECT_EQ(first_rows, (std::vector<std::string>{"NOTES", "PAGE 1", "1", "NOTE", "123", "2"}))
            << "the game's file fills 0x7AB8 bytes, 123 pages of 256";
        EXPECT_EQ(pak_test::file_on_pak(console).empty(), !test.kept);
    }
}

} // namespace
