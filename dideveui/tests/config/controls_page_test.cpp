// The Controls tab of the settings modal that the test environment built:
// its page over the input mapping's real profiles, binding scans fed with
// SDL keyboard events and SDL virtual controllers, and "controls.json".
#include "players_test_support.hpp"
#include "sdl_fixture.hpp"
#include "ui_test_support.hpp"

#include <dideveui/assign_players_modal.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/config_page_controls.hpp>
#include <dideveui/controls_tab.hpp>
#include <dideveui/input_mapping_services.hpp>
#include <dideveui/player_card.hpp>
#include <dideveui/sound_tab.hpp>
#include <dideveui/ui_binding_button.hpp>
#include <dideveui/ui_button.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_radio.hpp>

#include <dideve/config_path.hpp>
#include <dideveinput/input_events.hpp>
#include <dideveinput/profiles.hpp>
#include <dideveinput/services.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace dideveui;
using namespace dideveui_test;
namespace profiles = dideveinput::profiles;
using dideveinput::GameInput;
using dideveinput::InputDevice;
using dideveinput::InputField;

namespace {

// Default text of the description panel. It stands alone when an input has no description of its
// own, and follows the input's description when it has one, so a change of wording here affects
// each of those checks.
constexpr const char* instructions =
    "Choose a slot, then press the button you want. The bin clears a slot. Reset puts every button back.";

// Starts SDL for each test and reaches the page through the global controls_page, which is null
// while another tab is shown. Clicks and hovers are handed straight to elements inside the modal's
// context, and text is read back only after a frame has run. The modal, the tabs and the input
// profiles outlive a single test.
struct ControlsPageTest : ::testing::Test {
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        // SDL picks its video driver during this call, so the dummy driver has to be in the
        // environment before it.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave the modal open. It is closed here
        // while SDL and the services are still in place.
        if (config::get_config_modal()->is_open())
            config::close();
        // The virtual controller goes before SDL_Quit, while SDL's joystick system still runs, and
        // the event pass after it handles what its removal queued. Tests without a controller hold
        // a null pointer, for which reset does nothing.
        pad.reset();
        dideveinput::handle_events();
        // Drops the services that the assign players test installs, so they do not reach the next
        // test.
        dideveinput::set_services({});
        SDL_Quit();
        ::unsetenv("SDL_VIDEODRIVER");
    }
    // The modal keeps a tab's page while it stays on the tab, so the page
    // is made afresh by coming from another tab.
    void open_controls() {
        // The tab is set before the modal opens, so the first frame shows Sound and the null check
        // proves that no earlier Controls page is left over.
        config::set_tab(config::sound::id);
        config::open();
        frames();
        ASSERT_EQ(controls_page, nullptr);
        config::set_tab(config::controls::id);
        frames(2);
        ASSERT_NE(controls_page, nullptr);
    }
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i)
            frame(config::get_config_context_id());
    }
    // Opens the modal's context around an action, as calls made outside a frame have no open
    // context. The actions passed here do not run frames; callers do that after the context is
    // closed again.
    void in_modal(const std::function<void()>& action) {
        ContextId context = config::get_config_context_id();
        context.open();
        action();
        context.close();
    }
    // Sends the event to the element itself, with no hit test. Hidden or disabled elements
    // therefore receive it too, and what they do with it is up to them.
    void click(Element* element) {
        in_modal([element] { element->handle_event({EventType::Click, EventClick{0, 0}}); });
    }
    // Runs a frame before reading, so changes made by the preceding click or hover have reached
    // the document.
    std::string text(Element* element) {
        frames();
        return subtree_text(element->get_base());
    }
    // Finds a row by its input, not its position, and returns null if the page has none. The rows
    // belong to the page, so look them up again after it has been reopened.
    GameInputRow* row(GameInput input) {
        for (GameInputRow* made : controls_page->get_game_input_rows()) {
            if (made->get_input() == input)
                return made;
        }
        return nullptr;
    }
    // The input must have a row on the current page, and slot counts from 0, so 1 is the second
    // binding.
    std::string slot_text(GameInput input, int slot) {
        return text(row(input)->get_binding_buttons()[static_cast<size_t>(slot)]->get_glyph());
    }
    // Gives JSON null when the file cannot be opened. Exceptions are turned off for the parse, so
    // malformed text gives a discarded value instead of throwing.
    static nlohmann::json controls_file() {
        std::ifstream in(dideve::get_config_path() / "controls.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    // The binding of one slot of a profile as "controls.json" holds it.
    static nlohmann::json stored_binding(const std::string& profile_key, GameInput input, int slot) {
        // value() returns a copy of the array, so the loop stays valid although the parsed file is
        // a temporary.
        for (const nlohmann::json& profile : controls_file().value("profiles", nlohmann::json::array())) {
            if (profile.value("key", "") != profile_key)
                continue;
            const nlohmann::json& mappings = profile.at("mappings");
            // Mappings are keyed by the input's enum name, each holding an array indexed by slot.
            // A missing key or slot makes at() throw, which fails the test.
            const nlohmann::json& entry = mappings.at(dideveinput::get_game_input_enum_name(input));
            return entry.at(static_cast<size_t>(slot));
        }
        // Becomes JSON null, which never equals a binding object, so an absent profile fails the
        // caller's comparison.
        return nullptr;
    }
    std::unique_ptr<input_test::VirtualPad> pad;
};

TEST_F(ControlsPageTest, SinglePlayerFirstRender) {
    open_controls();
    ConfigPageControls* page = controls_page;
    EXPECT_FALSE(page->is_multiplayer());
    auto* choice = dynamic_cast<Radio*>(page->get_device_choice());
    ASSERT_NE(choice, nullptr);
    // Index 0 is the controller and 1 the keyboard; the other tests click the options by these
    // positions.
    EXPECT_EQ(choice->get_index(), 0u) << "Controller";
    EXPECT_EQ(text(page->get_reset_button()), "RESET TO DEFAULTS");
    ASSERT_EQ(page->get_row_wrappers().size(), 2u);
    // With 18 of the 24 rows in this first group, 6 remain for the second one, whose first child
    // is its title.
    EXPECT_TRUE(page->get_row_wrappers()[0]->get_children().size() == 18u) << "no title, one row per game input";
    EXPECT_EQ(text(page->get_row_wrappers()[1]->get_children()[0]), "Menu Buttons");
    ASSERT_EQ(page->get_game_input_rows().size(), 24u);
    // The row list runs through both groups in order, so index 14 is the fifteenth row of the
    // first group.
    EXPECT_EQ(text(page->get_game_input_rows()[14]->get_name_label()), "D-PAD UP");
    EXPECT_EQ(text(page->get_description_title()), "CONTROLS");
    EXPECT_EQ(text(page->get_description_text()), instructions);
    EXPECT_EQ(page->get_current_profile_index(), profiles::get_sp_controller_profile_index());
}

TEST_F(ControlsPageTest, KeyboardChoiceShowsItsProfileWithoutMenuButtons) {
    open_controls();
    ConfigPageControls* page = controls_page;
    auto* choice = dynamic_cast<Radio*>(page->get_device_choice());
    click(choice->get_options()[1]);
    EXPECT_TRUE(page->is_keyboard_selected());
    EXPECT_EQ(page->get_current_profile_index(), profiles::get_sp_keyboard_profile_index());
    GameInputRowsWrapper* game = page->get_row_wrappers()[0];
    GameInputRowsWrapper* menu = page->get_row_wrappers()[1];
    EXPECT_EQ(menu->get_display(), Display::None);
    // With the menu group hidden the game group stands alone and has a margin of 8 on both sides.
    // Once the menu group is back below it, the bottom margin returns to 0.
    EXPECT_FLOAT_EQ(game->get_base()->local_property(doc::PropertyId::MarginTop)->number(), 8);
    EXPECT_FLOAT_EQ(game->get_base()->local_property(doc::PropertyId::MarginBottom)->number(), 8);
    // The expected text comes from the live profile, so the check holds whatever key is bound to
    // A.
    const InputField a = profiles::get_input_binding(profiles::get_sp_keyboard_profile_index(), GameInput::A, 0);
    EXPECT_EQ(slot_text(GameInput::A, 0), a.to_string());

    click(choice->get_options()[0]);
    EXPECT_EQ(menu->get_display(), Display::Block);
    EXPECT_FLOAT_EQ(game->get_base()->local_property(doc::PropertyId::MarginBottom)->number(), 0);
}

TEST_F(ControlsPageTest, DescriptionsOfInputsAndPlacedOptions) {
    set_game_input_meaning(GameInput::B, "PASS / SWITCH");
    // Moves Main Volume from the Sound tab to this one. This and the meaning of B are set before
    // the page is made, so that it is built with both.
    config::place_option(config::sound::id, config::sound::options::main_volume, config::controls::id, true);
    open_controls();
    ConfigPageControls* page = controls_page;
    ASSERT_EQ(page->get_placed_rows().get_rows().size(), 1u) << "placed above the column headings";

    // Calls the page's handler directly, while the next hover goes through a row's own event and
    // so also checks that rows report to the page.
    in_modal([&] { page->on_option_hover(GameInput::B); });
    // The two escaped bytes are a middle dot in UTF-8. The space after them ends the hex escape,
    // which would otherwise take in the C of CONTROLLER as another digit.
    EXPECT_EQ(text(page->get_description_kicker()), "PLAYER 1 \xC2\xB7 CONTROLLER");
    EXPECT_EQ(text(page->get_description_title()), "B \xC2\xB7 PASS / SWITCH");
    EXPECT_EQ(text(page->get_description_text()), instructions);

    in_modal([&] { row(GameInput::TOGGLE_MENU)->handle_event({EventType::Hover, EventHover{true}}); });
    EXPECT_EQ(text(page->get_description_title()), "TOGGLE MENU");
    EXPECT_EQ(text(page->get_description_text()),
              dideveinput::get_game_input_description(GameInput::TOGGLE_MENU) + instructions)
        << "the description, a blank line (two breaks) and the instructions";

    in_modal([&] {
        page->get_placed_rows().get_rows()[0].element->handle_event({EventType::Hover, EventHover{true}});
    });
    // A placed option belongs to no player or device, so the kicker left by the earlier hover has
    // to be emptied.
    EXPECT_EQ(text(page->get_description_kicker()), "");
    EXPECT_EQ(text(page->get_description_title()), "MAIN VOLUME");
    EXPECT_EQ(text(page->get_description_text()), "Controls the main volume of the game.");

    // The options placed here are a controller's: the keyboard's mapping
    // shows without them, and the controller's with them again.
    const auto placed_display = [&] {
        // Reads the display set on the element around the placed row, not on the row itself. The
        // property is null if it was never set there, hence the null check before its first use.
        // It is looked up anew on each call.
        return page->get_placed_rows().get_rows()[0].element->get_base()->parent()->local_property(
            doc::PropertyId::Display);
    };
    auto* choice = dynamic_cast<Radio*>(page->get_device_choice());
    click(choice->get_options()[1]);
    ASSERT_NE(placed_display(), nullptr);
    EXPECT_EQ(placed_display()->keyword_index(), doc::keyword::DisplayNone);
    click(choice->get_options()[0]);
    EXPECT_NE(placed_display()->keyword_index(), doc::keyword::DisplayNone);
    // The placement of options is shared with the other tests, so Main Volume goes back to Sound,
    // after the page showing it has been closed.
    config::close();
    config::place_option(config::sound::id, config::sound::options::main_volume, config::sound::id, true);
}

TEST_F(ControlsPageTest, ClearAndResetChangeTheProfile) {
    open_controls();
    const int profile = profiles::get_sp_controller_profile_index();
    const auto& defaults = dideveinput::get_default_mapping_for_input(InputDevice::Controller, GameInput::TOGGLE_MENU);
    // Puts a different binding in the profile first, so that the reset has something to undo. Type
    // 3 goes with controller buttons in these tests, and type 1 with keyboard scancodes.
    profiles::set_input_binding(profile, GameInput::TOGGLE_MENU, 0, {3, SDL_CONTROLLER_BUTTON_X});

    // Toggle Menu and Accept offer reset, the others clear.
    GameInputRow* toggle = row(GameInput::TOGGLE_MENU);
    click(toggle->get_icon_button());
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::TOGGLE_MENU, 0), defaults.at(0));
    EXPECT_EQ(slot_text(GameInput::TOGGLE_MENU, 0), defaults.at(0).to_string());

    // Fills the second slot, so the click is seen to empty both slots and not just the first. An
    // InputField made with no values stands for an empty slot.
    profiles::set_input_binding(profile, GameInput::Z, 1, {3, SDL_CONTROLLER_BUTTON_Y});
    click(row(GameInput::Z)->get_icon_button());
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::Z, 0), InputField{});
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::Z, 1), InputField{});

    // Z was emptied just above, so finding its default again shows that this button also restores
    // inputs whose own row button only clears.
    click(controls_page->get_reset_button());
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::Z, 0),
              dideveinput::get_default_mapping_for_input(InputDevice::Controller, GameInput::Z).at(0));
}

// Binding sequences: choose a slot, press a key or a controller button;
// leaving the tab writes "controls.json".
TEST_F(ControlsPageTest, BindingsReachTheControlsFile) {
    // The pressed field serves twice: its input_id is the key or button sent to the scan, and the
    // whole field is the binding expected on the slot and in the file.
    struct Case {
        const char* name;
        bool keyboard;
        GameInput input;
        int slot;
        InputField pressed;
    };
    const Case cases[] = {
        {"key for A, also-slot", true, GameInput::A, 1, {1, SDL_SCANCODE_J}},
        {"key for C Up", true, GameInput::C_UP, 0, {1, SDL_SCANCODE_I}},
        {"pad button for Z", false, GameInput::Z, 0, {3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}},
        {"pad button for Tab Right", false, GameInput::TAB_RIGHT_MENU, 1, {3, SDL_CONTROLLER_BUTTON_LEFTSTICK}},
    };
    pad = std::make_unique<input_test::VirtualPad>();
    dideveinput::handle_events();
    // Released triggers, so that only the pressed buttons reach the scans.
    pad->set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    pad->set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    // Handles the trigger movements now, before a slot starts to listen.
    dideveinput::handle_events();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_controls();
        ConfigPageControls* page = controls_page;
        if (c.keyboard)
            click(dynamic_cast<Radio*>(page->get_device_choice())->get_options()[1]);
        // Taken after the device choice, which changes the profile shown. The same pointer is read
        // again after the scan, so finishing a binding must not rebuild the rows.
        BindingButton* slot = row(c.input)->get_binding_buttons()[static_cast<size_t>(c.slot)];
        click(slot);
        EXPECT_TRUE(dideveinput::binding::is_binding());
        EXPECT_TRUE(slot->is_recording());
        if (c.keyboard) {
            SDL_Event key{};
            key.type = SDL_KEYDOWN;
            key.key.keysym.scancode = static_cast<SDL_Scancode>(c.pressed.input_id);
            // The key event is passed straight to the filter, as the dummy driver has no keyboard.
            // Only its type and scancode are filled in.
            dideveinput::sdl_event_filter(nullptr, &key);
        } else {
            const auto button = static_cast<SDL_GameControllerButton>(c.pressed.input_id);
            // Press and release are both queued before any event is handled, so the button is up
            // again by the time the scan has ended.
            pad->set_button(button, true);
            pad->set_button(button, false);
            dideveinput::handle_events();
        }
        EXPECT_FALSE(dideveinput::binding::is_binding());
        EXPECT_EQ(slot_text(c.input, c.slot), c.pressed.to_string());
        EXPECT_FALSE(slot->is_recording());

        // With the old file gone, a file found afterwards can only come from the tab change. No
        // frame runs in between, so set_tab itself has to write it.
        std::filesystem::remove(dideve::get_config_path() / "controls.json");
        config::set_tab(config::sound::id);
        const std::string profile = c.keyboard ? "keyboard_sp" : "controller_sp";
        const nlohmann::json stored = stored_binding(profile, c.input, c.slot);
        // For the first case this follows "keyboard_sp", the mapping of A and slot 1 to an object
        // with input_type 1 and the scancode of J as input_id.
        EXPECT_EQ(stored, (nlohmann::json{{"input_type", c.pressed.input_type}, {"input_id", c.pressed.input_id}}))
            << stored.dump();
        // Leaves the modal closed on the Sound tab, so the next case gets a new page.
        config::close();
    }
}

TEST_F(ControlsPageTest, LeavingTheTabWritesTheFileEvenUnchanged) {
    open_controls();
    std::filesystem::remove(dideve::get_config_path() / "controls.json");
    EXPECT_TRUE(config::close());
    EXPECT_TRUE(std::filesystem::exists(dideve::get_config_path() / "controls.json"));
    open_controls();
    // Closing the modal wrote the file a moment ago, so it is removed again to test the tab change
    // by itself.
    std::filesystem::remove(dideve::get_config_path() / "controls.json");
    config::set_tab(config::sound::id);
    EXPECT_TRUE(std::filesystem::exists(dideve::get_config_path() / "controls.json"));
}

TEST_F(ControlsPageTest, MultiplayerCardsEditAndGoBack) {
    MultiplayerScope multiplayer(5);
    // Two of the five players get a keyboard, so the test has players both with and without a
    // device.
    commit_keyboard_players(2);
    open_controls();
    ConfigPageControls* page = controls_page;
    ASSERT_TRUE(page->is_multiplayer());
    ASSERT_EQ(page->get_player_cards().size(), 5u);
    // Cards stand four to a row, so card 4 opens the second row, and its one card plus three
    // fillers make 4 children.
    Element* second_row = page->get_player_cards()[4]->get_parent();
    EXPECT_EQ(second_row->get_children().size(), 4u) << "one card and three empty places";
    EXPECT_EQ(text(page->get_assign_players_button()), "ASSIGN PLAYERS");

    click(page->get_player_cards()[1]->get_edit_button());
    frames();
    const int profile = profiles::get_input_profile_for_player(1, InputDevice::Keyboard);
    EXPECT_EQ(text(page->get_editing_label()), "Editing: " + profiles::get_input_profile_name(profile));
    EXPECT_EQ(page->get_go_back_button()->get_display(), Display::Flex);
    EXPECT_EQ(page->get_assign_players_button()->get_display(), Display::None);
    EXPECT_EQ(text(page->get_reset_button()), "RESET TO DEFAULTS");
    EXPECT_EQ(page->get_row_wrappers()[1]->get_display(), Display::None) << "a keyboard player has no menu buttons";

    click(page->get_go_back_button());
    // The cards are fetched from the page again after these frames; pointers from before the edit
    // are not reused.
    frames(3);
    ASSERT_EQ(page->get_player_cards().size(), 5u);
    EXPECT_EQ(page->get_editing_label()->get_display(), Display::None);
    ContextId context = config::get_config_context_id();
    // The focused element is asked for with the context open, and the context is closed again
    // before the check.
    context.open();
    Element* focused = context.get_focused_element();
    context.close();
    EXPECT_EQ(focused, page->get_player_cards()[1]->get_edit_button()) << "the edited player's card takes the focus";

    // A player without a device can neither choose nor edit a profile.
    click(page->get_player_cards()[3]->get_edit_button());
    // Calls the handler directly as well, so the refusal is tested in the page and not only in the
    // button.
    in_modal([&] { page->on_edit_player_profile(3); });
    frames();
    EXPECT_EQ(page->get_editing_label()->get_display(), Display::None);
    // The card still becomes the selected one; only the editing is refused.
    EXPECT_EQ(page->get_selected_player(), 3);
}

// "Assign players" starts an assignment and opens the modal; when the
// assignment is confirmed, the input mapping closes the modal at its next
// event and the page shows the new players.
TEST_F(ControlsPageTest, AssignPlayersRefreshesTheCards) {
    // A function's static is set up once, so the modal is built a single time even if the test is
    // repeated in one process. The comma expression just supplies a value to store.
    static const bool modal_built = (AssignPlayersModal::init(), true);
    (void)modal_built;
    dideveinput::Services services;
    fill_input_services(services);
    // Installed before the assignment starts, as the input mapping reaches the modal through these
    // services when it closes it.
    dideveinput::set_services(std::move(services));
    MultiplayerScope multiplayer(3);
    open_controls();
    ConfigPageControls* page = controls_page;
    ASSERT_EQ(page->get_player_cards().size(), 3u);
    EXPECT_FALSE(page->get_player_cards()[0]->get_edit_button()->is_enabled());

    click(page->get_assign_players_button());
    EXPECT_TRUE(dideveinput::playerassignment::is_active());
    EXPECT_TRUE(assign_players_modal_instance->is_open());
    dideveinput::playerassignment::add_keyboard_player();
    dideveinput::playerassignment::commit_player_assignment();
    SDL_Event event{};
    event.type = SDL_KEYUP;
    dideveinput::sdl_event_filter(nullptr, &event);
    EXPECT_FALSE(assign_players_modal_instance->is_open());
    // The refresh shows in the next frame. The cards are then read from the page again, since the
    // earlier ones may have been replaced.
    frames();
    ASSERT_EQ(page->get_player_cards().size(), 3u);
    EXPECT_TRUE(page->get_player_cards()[0]->get_edit_button()->is_enabled()) << "the page was refreshed";
    EXPECT_FALSE(page->get_player_cards()[1]->get_edit_button()->is_enabled());
}

// The settings modal's hint row shows the menu bindings: binding a menu
// input rebuilds it when the scan ends, binding a game input does not.
TEST_F(ControlsPageTest, MenuBindingsRefreshTheHintRow) {
    pad = std::make_unique<input_test::VirtualPad>();
    dideveinput::handle_events();
    pad->set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    pad->set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    dideveinput::handle_events();
    open_controls();
    // Lists the keys of the row's child elements. Rebuilt children are new elements with other
    // keys, so a rebuild is noticed even if the hints look the same.
    auto hints = [] {
        std::vector<uint32_t> shown;
        if (Element* row = config::get_config_modal()->get_hint_row()) {
            for (Element* child : row->get_children())
                shown.push_back(child->get_resource_id().slot_map_key);
        }
        return shown;
    };
    // Binds the second slot of an input from click to finished scan, then runs a frame so that a
    // rebuild of the hints can take place.
    auto bind = [&](GameInput input, SDL_GameControllerButton button) {
        click(row(input)->get_binding_buttons()[1]);
        pad->set_button(button, true);
        pad->set_button(button, false);
        dideveinput::handle_events();
        frames();
    };
    const std::vector<uint32_t> before = hints();
    // Two empty lists would compare equal, and the check for the game input would then prove
    // nothing.
    ASSERT_FALSE(before.empty());
    // The game input comes first, while the original keys are still the ones on show.
    bind(GameInput::L, SDL_CONTROLLER_BUTTON_LEFTSTICK);
    EXPECT_EQ(hints(), before);
    bind(GameInput::TAB_LEFT_MENU, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    EXPECT_NE(hints(), before);
}

} // namespace
