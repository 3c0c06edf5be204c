// Phone slots without a network: claims as the connections make them, and
// the UI tick turning each slot into a virtual controller on a port.
#include "pad_fixture.hpp"
#include "phone_slots.hpp"

#include <input/phone_pads.hpp>
#include <input/port_input.hpp>

using namespace quarn::phone;
using pads_test::PadTest;
using pads_test::update_until;

namespace {

// The table behind phones() outlives each test, so this fixture has to retire the slots itself
// before the ports can empty.
class PhoneSlots : public PadTest {
protected:
    void TearDown() override {
        // Every slot left long ago: the controllers go and the ids stay
        // apart from the next test's phones.
        for (int slot = 0; slot < slot_count; slot++) {
            Phone& phone = phones()[slot];
            phone.connected = false;
            phone.left_at = SDL_GetTicks() - hold_ms;
            // The id is changed under the phone's mutex. The lock ends with each pass of the loop,
            // before phone_pads_update runs.
            std::lock_guard lock(phone.mutex);
            phone.id = "retired" + std::to_string(slot);
        }
        quarn::phone_pads_update();
        // Comes last, because it waits for empty ports and they empty only once the phones'
        // controllers are gone.
        PadTest::TearDown();
    }

    // Moves the leaving time back by the whole holding period, which saves a test from sleeping
    // through it. It is used after release_slot.
    static void as_if_left_long_ago(const Claim& claim) { phones()[claim.slot].left_at = SDL_GetTicks() - hold_ms; }

    // Looks up a controller that is already open and does not open one, so the caller must not
    // close the result.
    static SDL_GameController* controller_of(const Claim& claim) {
        return SDL_GameControllerFromInstanceID(SDL_JoystickInstanceID(phones()[claim.slot].joystick));
    }
};

// Reads the port once; x and y are filled only for callers that pass them.
uint16_t buttons_of(int port, float* x = nullptr, float* y = nullptr) {
    uint16_t buttons = 0;
    float stick_x = 0;
    float stick_y = 0;
    quarn::port_input(port, &buttons, &stick_x, &stick_y);
    if (x != nullptr)
        *x = stick_x;
    if (y != nullptr)
        *y = stick_y;
    return buttons;
}

} // namespace

TEST_F(PhoneSlots, APhoneBecomesAControllerOnAPort) {
    const Claim claim = claim_slot("phoneAAAAAAAAAAA");
    // A slot of -1 means that none was free, so this is checked before the slot is used as an
    // index.
    ASSERT_GE(claim.slot, 0);
    connect_slot(claim);
    EXPECT_EQ(quarn::phone_count(), 1);
    // Players count from 1 and ports from 0, so player 1 is port 0; a player of 0 means no port.
    ASSERT_TRUE(update_until([&] { return phones()[claim.slot].player == 1; }));
    // The name carries the number of the slot, not of the player: slot 0 is "Phone 1" whichever
    // port it gets.
    EXPECT_STREQ(SDL_JoystickName(phones()[claim.slot].joystick), ("Phone " + std::to_string(claim.slot + 1)).c_str());
    // Pass and turbo held, the stick right and up.
    phones()[claim.slot].input = (0xA000u << 16) | (255u << 8) | 255u;
    float x = 0;
    float y = 0;
    // The buttons sit in the upper 16 bits of the input and the stick in the two bytes below.
    // 0xA000 is 0x8000 | 0x2000, and the tick has to carry it to the virtual controller before the
    // port shows it, hence the wait.
    ASSERT_TRUE(update_until([&] { return buttons_of(0, &x, &y) == (0x8000 | 0x2000); }));
    // A stick byte of 255 is full deflection, 32767. SDL's vertical axis grows downwards, so up
    // arrives there as -32767, and port_input turns it positive again.
    EXPECT_EQ(SDL_GameControllerGetAxis(controller_of(claim), SDL_CONTROLLER_AXIS_LEFTX), 32767);
    EXPECT_EQ(SDL_GameControllerGetAxis(controller_of(claim), SDL_CONTROLLER_AXIS_LEFTY), -32767);
    EXPECT_GT(x, 0.9f);
    EXPECT_GT(y, 0.9f) << "the phone's up is the controller's up";
    // Adding the button to neutral_input keeps the stick centred; with the two stick bytes at 0 it
    // would be pushed to a corner.
    phones()[claim.slot].input = neutral_input | (0x4000u << 16);
    ASSERT_TRUE(update_until([&] { return buttons_of(0) == 0x4000; }));
    // A trigger is an axis from 0 to 32767, so a released one has to read exactly 0; a resting
    // value halfway up could count as pressed.
    EXPECT_EQ(SDL_GameControllerGetAxis(controller_of(claim), SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0)
        << "turbo released is a released trigger";
    phones()[claim.slot].input = neutral_input;
    release_slot(claim);
}

TEST_F(PhoneSlots, AReturningPhoneKeepsItsSlotAndAnotherWaits) {
    const Claim first = claim_slot("phoneBBBBBBBBBBB");
    connect_slot(first);
    ASSERT_TRUE(update_until([&] { return phones()[first.slot].player == 1; }));
    // The page reloads: the new connection takes the slot over and the old
    // one's end changes nothing.
    const Claim again = claim_slot("phoneBBBBBBBBBBB");
    EXPECT_EQ(again.slot, first.slot);
    // A second claim with the same id takes ownership away from the first at once, even before it
    // connects.
    EXPECT_FALSE(owns_slot(first));
    connect_slot(again);
    // The old connection ends after the new one has connected. Its release has to be ignored, or
    // it would disconnect a phone that is in use.
    release_slot(first);
    EXPECT_TRUE(phones()[first.slot].connected);
    // It leaves: its controller stays on the port with nothing pressed.
    phones()[again.slot].input = 0x80000000u | 0x8080u;
    release_slot(again);
    EXPECT_EQ(quarn::phone_count(), 0);
    // The phone left with a button held. One tick resets its input to neutral, so the game does
    // not see it pressed forever, while the player number stays.
    quarn::phone_pads_update();
    EXPECT_EQ(phones()[again.slot].input, neutral_input);
    EXPECT_EQ(phones()[again.slot].player, 1);
    // Another phone cannot have the held slot.
    const Claim other = claim_slot("phoneCCCCCCCCCCC");
    EXPECT_NE(other.slot, first.slot);
    release_slot(other);
    // The same phone can, and plays on.
    const Claim back = claim_slot("phoneBBBBBBBBBBB");
    EXPECT_EQ(back.slot, first.slot);
    connect_slot(back);
    quarn::phone_pads_update();
    EXPECT_EQ(phones()[back.slot].player, 1);
    // After ten seconds gone, the controller disappears and the port frees.
    release_slot(back);
    as_if_left_long_ago(back);
    quarn::phone_pads_update();
    // One tick removes the joystick and the player number together. The port itself follows in the
    // controller step, so the last check waits for it.
    EXPECT_EQ(phones()[back.slot].joystick, nullptr);
    EXPECT_EQ(phones()[back.slot].player, 0);
    EXPECT_TRUE(update_until(pads_test::ports_empty));
}

// Claims alone fill the slots here, without connect_slot. Four ids take all four, and further
// claims return -1 until one slot has been released and its holding time is over.
TEST_F(PhoneSlots, AFifthPhoneFindsNoSlot) {
    std::vector<Claim> claims;
    for (const char* id : {"phoneD1", "phoneD2", "phoneD3", "phoneD4"}) {
        claims.push_back(claim_slot(id));
        ASSERT_GE(claims.back().slot, 0) << id;
    }
    EXPECT_EQ(claim_slot("phoneD5").slot, -1);
    EXPECT_EQ(claim_slot("").slot, -1);
    release_slot(claims[2]);
    EXPECT_EQ(claim_slot("phoneD5").slot, -1) << "a slot left just now is held for its phone";
    as_if_left_long_ago(claims[2]);
    EXPECT_EQ(claim_slot("phoneD5").slot, claims[2].slot);
    // claims[2] lost its slot to the fifth phone, so releasing it changes nothing; TearDown
    // retires that slot.
    for (const Claim& claim : claims)
        release_slot(claim);
}

// The plain pad takes port 0 first, so the phone becomes player 2 and has something to swap with.
TEST_F(PhoneSlots, MenuCommandsOfAPhoneWithAPort) {
    pads_test::TestPad first("Phone test first pad");
    ASSERT_TRUE(update_until([&] { return first.port() == 0; }));
    const Claim claim = claim_slot("phoneEEEEEEEEEEE");
    connect_slot(claim);
    ASSERT_TRUE(update_until([&] { return phones()[claim.slot].player == 2; }));
    Phone& phone = phones()[claim.slot];
    // The command is a single value, so the second assignment overwrites the first before a tick
    // reads it. Only the load arrives, recorded as 2.
    phone.command = command_save;
    phone.command = command_load;
    quarn::phone_pads_update();
    EXPECT_EQ(neighbours.savestate_requests, std::vector<int>{2}) << "only the later command of a tick";
    // Each command gets a tick of its own, since a slot holds just one at a time. Next and
    // previous are recorded as 1 and -1.
    for (const int command : {command_redo, command_slot_next, command_slot_previous}) {
        phone.command = command;
        quarn::phone_pads_update();
    }
    EXPECT_EQ(neighbours.redo_requests, 1);
    EXPECT_EQ(neighbours.slot_steps, (std::vector<int>{1, -1}));
    phone.command = command_player_one;
    quarn::phone_pads_update();
    // Becoming player 1 is a swap: the phone goes to port 0 and the pad that was there moves to
    // port 1.
    EXPECT_EQ(phone.player, 1);
    EXPECT_EQ(first.port(), 1);
    // Sent again, the command must not swap the two back.
    phone.command = command_player_one;
    quarn::phone_pads_update();
    EXPECT_EQ(phone.player, 1) << "player 1 already";
    release_slot(claim);
}
