/*
 * Checks the texts shown for bindings, the names and flags of game inputs, and the default
 * mappings, without starting SDL. The glyph style and the disabled flags are shared state that
 * outlives a test, so the cases that change them put them back. Default mappings are shared too,
 * but reading one closes them to later changes, and the last test depends on that order.
 */
#include <dideveinput/input_types.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dideveinput;

namespace {

// The id is an SDL scancode, for example 4 for A, 44 for Space and 225 for left Shift.
InputField key(int scancode) { return {static_cast<uint32_t>(InputType::KeyboardKey), scancode}; }
InputField button(int number) { return {static_cast<uint32_t>(InputType::ControllerButton), number}; }
// The sign of the id gives the direction along the axis, so axis(-4) and axis(4) are different
// inputs. Zero has no sign to carry a direction and is not a valid axis.
InputField axis(int id) { return {static_cast<uint32_t>(InputType::ControllerAxis), id}; }

} // namespace

TEST(InputTypes, BindingTexts) {
    struct Case {
        InputField field;
        int style;
        const char* text;
    };
    // The rows probe the edges of the lookup: axes 0 and 7 and buttons -1 and 21 are out of range,
    // while button 20 is still known. Style 7 does not exist and gives button 0 the same text as
    // style 0.
    const Case cases[] = {
        {key(224), 0, "UNKNOWN"},   {key(106), 0, "F15"},       {key(225), 0, "L\u2429"}, {key(4), 0, "\uFF21"},
        {key(39), 0, "\uFF10"},     {key(69), 0, "\u246B"},     {axis(0), 0, "UNKNOWN"},  {axis(7), 0, "UNKNOWN"},
        {axis(-5), 1, "\u21B2"},    {axis(5), 1, "\u21B2"},     {axis(-5), 0, "\u21DC"},  {axis(-2), 0, "\u21BE"},
        {button(21), 0, "UNKNOWN"}, {button(-1), 0, "UNKNOWN"}, {button(0), 1, "\u21E3"}, {button(0), 0, "\u21A7"},
        {button(0), 7, "\u21A7"},   {button(20), 0, "\u21E7"},  {InputField{}, 0, ""},    {{2, 5}, 0, "UNKNOWN"},
        {{9, 5}, 0, "UNKNOWN"},
    };
    for (const Case& entry : cases) {
        set_controller_glyph_style(entry.style);
        EXPECT_EQ(entry.field.to_string(), entry.text)
            << "type " << entry.field.input_type << " id " << entry.field.input_id << " style " << entry.style;
    }
    // Back to the style the other tests in this process expect.
    set_controller_glyph_style(0);
}

TEST(InputTypes, NamesAndFlags) {
    EXPECT_EQ(get_game_input_name(GameInput::DPAD_UP), "D-Pad Up");
    EXPECT_EQ(get_game_input_enum_name(GameInput::TAB_RIGHT_MENU), "TAB_RIGHT_MENU");
    EXPECT_EQ(get_game_input_description(GameInput::A), "");
    EXPECT_TRUE(get_game_input_clearable(GameInput::BACK_MENU));
    EXPECT_FALSE(get_game_input_clearable(GameInput::ACCEPT_MENU));
    EXPECT_FALSE(get_game_input_is_menu(GameInput::START));
    EXPECT_TRUE(get_game_input_is_menu(GameInput::TOGGLE_MENU));
    // A plain try block is used because the exact message is compared too, which EXPECT_THROW
    // cannot do. FAIL() covers the case where nothing is thrown.
    try {
        get_game_input_name(GameInput::COUNT);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "array::at");
    }
    // A negative value must be rejected like COUNT, not used as an index.
    EXPECT_THROW(get_game_input_enum_name(static_cast<GameInput>(-1)), std::out_of_range);
    set_game_input_disabled(GameInput::Z, true);
    EXPECT_TRUE(get_game_input_disabled(GameInput::Z));
    set_game_input_disabled(GameInput::Z, false);
    EXPECT_FALSE(get_game_input_disabled(GameInput::Z));
}

TEST(InputTypes, DefaultsAreFixedOnceRead) {
    // This first read fixes the defaults, so the setters further down must throw. Moving them
    // above the reads would change the outcome.
    EXPECT_EQ(get_default_mapping_for_input(InputDevice::Keyboard, GameInput::B), std::vector<InputField>{key(225)});
    EXPECT_EQ(get_default_mapping_for_input(InputDevice::Controller, GameInput::C_UP),
              (std::vector<InputField>{axis(-4), button(8)}));
    EXPECT_EQ(get_default_mapping_for_input(InputDevice::Keyboard, GameInput::BACK_MENU),
              std::vector<InputField>{key(106)});
    EXPECT_TRUE(get_default_mapping_for_input(InputDevice::NoDevice, GameInput::A).empty());
    try {
        set_default_mapping_for_keyboard(GameInput::A, {key(4)});
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot set default mapping after it has been used.");
    }
    // Even an empty list is refused, and for the controller as well as the keyboard.
    EXPECT_THROW(set_default_mapping_for_controller(GameInput::A, {}), std::runtime_error);
    // The refused call asked for key 4; still finding 44 shows that it changed nothing before
    // throwing.
    EXPECT_EQ(get_default_mapping_for_input(InputDevice::Keyboard, GameInput::A), std::vector<InputField>{key(44)});
}
