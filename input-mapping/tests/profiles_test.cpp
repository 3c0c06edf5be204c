/*
 * Tests the profile table and the list of known controllers without SDL. Profiles are addressed by
 * the index they got when added, with -1 for not found, and are looked up by a text key that stays
 * unique. Bindings live in a profile by game input and slot, and are empty until set or reset to
 * defaults. Controllers are matched by a hash of their identity, which links them to a profile
 * index.
 */
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>
#include <dideveinput/reset.hpp>

#include <gtest/gtest.h>

#define XXH_INLINE_ALL
#include <xxhash.h>

#include <stdexcept>

using namespace dideveinput;

namespace {

constexpr InputField key(int scancode) { return {static_cast<uint32_t>(InputType::KeyboardKey), scancode}; }

class ProfilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are shared by the whole process, so they are emptied before the built-in
        // profiles are set up again. In the opposite order the reset would wipe what was just
        // created.
        reset_input_mapping();
        profiles::initialize_input_bindings();
    }
};

} // namespace

TEST_F(ProfilesTest, ExistingKeyKeepsItsProfile) {
    const int first = profiles::add_input_profile("pad", "Pad", InputDevice::Controller, false);
    // Adding a key that exists returns the old index and ignores the new name, device and custom
    // flag. That is also why the list of custom keyboard profiles stays empty below.
    EXPECT_EQ(profiles::add_input_profile("pad", "Other", InputDevice::Keyboard, true), first);
    EXPECT_EQ(profiles::get_input_profile_name(first), "Pad");
    EXPECT_EQ(profiles::get_input_profile_device(first), InputDevice::Controller);
    EXPECT_FALSE(profiles::is_input_profile_custom(first));
    EXPECT_TRUE(profiles::get_indices_for_custom_profiles(InputDevice::Keyboard).empty());
    EXPECT_TRUE(profiles::get_indices_for_custom_profiles(InputDevice::NoDevice).empty());
    EXPECT_EQ(profiles::get_input_profile_by_key("none"), -1);
}

TEST_F(ProfilesTest, SlotsBeyondTwoAndInputsBeyondTheTable) {
    const int profile = profiles::get_sp_keyboard_profile_index();
    // A slot outside the two available is ignored on write and reads back as an empty field. Slot
    // 0 is checked as well, so the write cannot have landed there instead.
    profiles::set_input_binding(profile, GameInput::A, 5, key(9));
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::A, 0), InputField{});
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::A, 5), InputField{});
    // Bad game inputs are stricter than bad slots: they throw instead of being ignored.
    EXPECT_THROW(profiles::set_input_binding(profile, GameInput::COUNT, 0, key(9)), std::out_of_range);
    EXPECT_THROW(clear_mapping(profile, static_cast<GameInput>(-1)), std::out_of_range);
    EXPECT_EQ(profiles::get_input_profile_for_player(0, InputDevice::NoDevice), -1);
}

TEST_F(ProfilesTest, ClearingAllKeepsTheStick) {
    const int profile = profiles::get_sp_keyboard_profile_index();
    // Bindings start out empty, so the defaults are loaded first; otherwise there would be nothing
    // for the clear to remove or keep.
    profiles::reset_profile_bindings(profile, InputDevice::Keyboard);
    clear_all_mappings(profile);
    // The stick direction keeps its default key 7, while the button and menu inputs checked next
    // lose theirs.
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::X_AXIS_POS, 0), key(7));
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::A, 0), InputField{});
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::TAB_RIGHT_MENU, 0), InputField{});
}

TEST_F(ProfilesTest, MultiplayerKeyboardProfilesStartEmptyAndResetEmpty) {
    const int player0 = profiles::get_or_create_mp_keyboard_profile_index(0);
    EXPECT_EQ(profiles::get_input_profile_key(player0), "keyboard_mp_player_0");
    EXPECT_EQ(profiles::get_input_profile_name(player0), "Keyboard (Player 1)");
    EXPECT_EQ(profiles::get_input_binding(player0, GameInput::A, 0), InputField{});
    EXPECT_EQ(profiles::get_input_binding(player0, GameInput::X_AXIS_POS, 0), InputField{});
    // The profile is created on first request, and asking again returns the same index instead of
    // a duplicate.
    EXPECT_EQ(profiles::get_or_create_mp_keyboard_profile_index(0), player0);

    const int player1 = profiles::get_or_create_mp_keyboard_profile_index(1);
    players::set_single_player_mode(false);
    playerassignment::start();
    // Two keyboard players are needed so that player 1, whose profile is reset below, is really
    // assigned to the keyboard.
    playerassignment::add_keyboard_player();
    playerassignment::add_keyboard_player();
    playerassignment::commit_player_assignment();
    // Binds a key first so that the reset has something to remove. For a multiplayer keyboard
    // profile a reset means empty, while the single-player profile below gets its default key 44.
    profiles::set_input_binding(player1, GameInput::A, 0, key(4));
    profiles::reset_profile_bindings(player1, InputDevice::Keyboard);
    EXPECT_EQ(profiles::get_input_binding(player1, GameInput::A, 0), InputField{});

    const int sp = profiles::get_sp_keyboard_profile_index();
    profiles::reset_profile_bindings(sp, InputDevice::Keyboard);
    EXPECT_EQ(profiles::get_input_binding(sp, GameInput::A, 0), key(44));
}

TEST_F(ProfilesTest, IdentityTextsAndHash) {
    ControllerGUID empty;
    EXPECT_EQ(profiles::get_string_from_controller_guid(empty), "SERIAL__VID_0_PID_0_VERSION_0_CRC16_0");
    ControllerGUID first{0, "A1", 1118, 654, 272, 4660};
    // Differs from the first in the serial alone, so equal hashes show that the serial is left out
    // of the hash.
    ControllerGUID second{0, "B2", 1118, 654, 272, 4660};
    first.hash = profiles::hash_controller_guid(first);
    second.hash = profiles::hash_controller_guid(second);
    EXPECT_EQ(first.hash, second.hash);
    // The hash input is four 32-bit values, low byte first: 1118 is 0x045E and is stored as 5E 04
    // 00 00. Spelling the bytes out fixes the layout whatever the byte order of the host.
    const uint8_t little_endian[16] = {0x5E, 0x04, 0, 0, 0x8E, 0x02, 0, 0, 0x10, 0x01, 0, 0, 0x34, 0x12, 0, 0};
    EXPECT_EQ(first.hash, XXH3_64bits(little_endian, sizeof(little_endian)));
    EXPECT_NE(first.hash, 0u);
    EXPECT_EQ(profiles::get_string_from_controller_guid(first), "SERIAL_A1_VID_1118_PID_654_VERSION_272_CRC16_4660");

    EXPECT_EQ(profiles::add_controller(first, 0), 0);
    // The equal hash makes this the same controller: it returns index 0 again and the count stays
    // 1. The profile index moves to 1, but the stored identity keeps the first serial, A1.
    EXPECT_EQ(profiles::add_controller(second, 1), 0);
    EXPECT_EQ(profiles::get_controller_count(), 1);
    EXPECT_EQ(profiles::get_controller_profile_index(0), 1);
    EXPECT_EQ(profiles::get_controller_guid(0).serial, "A1");
    EXPECT_EQ(profiles::get_controller_profile_index_from_sdl_controller(nullptr), -1);
}
