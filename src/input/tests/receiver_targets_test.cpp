// Receiver Buttons on a crafted game: the input filter turns a C button
// into the game's own pass aimed at a receiver, and the pass hook makes the
// game throw to him.
#include "game_words.hpp"
#include "support/neighbours.hpp"

#include <input/receiver_targets.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace game = quarn::game;

namespace {

constexpr uint16_t a_button = 0x8000;
constexpr uint16_t b_button = 0x4000;
constexpr uint16_t c_left = 0x0002;
constexpr uint16_t c_down = 0x0004;
constexpr uint16_t c_right = 0x0001;

class ReceiverButtons : public testing::Test {
protected:
    // Each record gets its own index as record number and 9 as controller, then record 3 alone
    // gets controller 0, which makes him port 0's man. No record carries controller 1, so port 1
    // steers nobody. The order matters: the filter has to read all four ports while the play state
    // is still 1, before the words of the live play are written.
    void SetUp() override {
        neighbours.rdram = ram.rdram();
        for (int record = 0; record < game::player_count; record++) {
            set_i32(record, game::player::record_number, record);
            set_i32(record, game::player::controller, 9);
            set_f32(record, game::player::screen_depth, 40);
        }
        set_i32(3, game::player::controller, 0);
        // The receivers 4, 5 and 6 stand right, left and middle.
        set_screen(3, 256, 120);
        // Sorted by screen x this gives 5 at 100, 6 at 200 and 4 at 300, so screen order differs
        // from record order and a test can tell which of the two was used.
        set_screen(4, 300, 60);
        set_screen(5, 100, 60);
        set_screen(6, 200, 60);
        ram.write_word(game::port_players, 0);
        ram.write_word(game::port_players + 4, 1);
        // Before the snap the centre holds the ball on the line at 50, his
        // quarterback behind him at 45: play goes up the field.
        set_f32(0, game::player::field_position, 50);
        set_f32(3, game::player::field_position, 45);
        ram.write_word(game::play_state, 1);
        ram.write_word(game::ball_carrier, 0);
        // Every port's read before the snap also forgets earlier choices.
        for (int port = 0; port < 4; port++)
            filter(port, 0);
        // The snap: the quarterback has the ball behind the line.
        set_f32(3, game::player::field_position, 44);
        ram.write_word(game::play_state, 2);
        ram.write_word(game::ball_carrier, 3);
        ram.write_word(game::ball_target, 3);
    }

    void set_i32(int record, uint32_t field, int32_t value) {
        ram.write_word(game::player_record(record) + field, static_cast<uint32_t>(value));
    }
    void set_f32(int record, uint32_t field, float value) {
        // The console word has to hold the float's own bits, so they are copied and not converted:
        // 40 is stored as 0x42200000, where a cast would store 0x28.
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof(bits));
        ram.write_word(game::player_record(record) + field, bits);
    }
    void set_screen(int record, float x, float y) {
        set_f32(record, game::player::screen_x, x);
        set_f32(record, game::player::screen_y, y);
    }
    void receiver_option(bool on) { neighbours.set_flag(neighbours.rules, "receiver_buttons", on); }

    struct Read {
        uint16_t buttons;
        float x;
        float y;
    };
    // One call stands for one read of the port by the game, and a running pass counts these reads.
    // The parameters are copies that the filter changes in place, so the result is what the game
    // would see.
    Read filter(int port, uint16_t buttons, float x = 0, float y = 0) {
        quarn::receiver_targets_filter(port, &buttons, &x, &y);
        return {buttons, x, y};
    }

    velmor_test::ConsoleRam ram;
    input_test::Neighbours neighbours;
};

} // namespace

// The option starts off in the neighbours' rules group, so the first read has to come back
// unchanged. With the stylus layout the C bits, which lie in the low four, are taken away although
// the option is still off.
TEST_F(ReceiverButtons, CButtonsReachTheGameWithoutTheOption) {
    EXPECT_EQ(filter(0, c_down).buttons, c_down);
    EXPECT_FALSE(quarn::receiver_buttons_on(0));
    // The two-screen Stylus layout turns them on for port 0 alone.
    neighbours.ds_active = true;
    neighbours.ds_screen_mode = 2;
    EXPECT_TRUE(quarn::receiver_buttons_on(0));
    EXPECT_FALSE(quarn::receiver_buttons_on(1));
    EXPECT_EQ(filter(0, c_down).buttons & 0x000F, 0);
}

TEST_F(ReceiverButtons, APortThatDoesNotSteerThePasserKeepsItsButtons) {
    receiver_option(true);
    EXPECT_EQ(filter(1, c_down).buttons, c_down);
}

// C-down is pressed in read 0 alone, yet the pass runs for 24 reads: A with the stick in reads 0
// to 8, the stick without A in 9 to 23, the player's own input again from 24. B is held throughout
// to show when it is let through. The stick has length 1 (0.6617 and 0.7497 squared add up to 1),
// and its y is positive because the receiver at 60 is higher on the screen than the passer at 120.
TEST_F(ReceiverButtons, CDownThrowsToTheMiddleReceiver) {
    receiver_option(true);
    testing::internal::CaptureStderr();
    std::vector<Read> reads;
    for (int read = 0; read < 26; read++)
        reads.push_back(filter(0, static_cast<uint16_t>((read == 0 ? c_down : 0) | b_button)));
    const std::string first_log = testing::internal::GetCapturedStderr();
    EXPECT_NE(first_log.find("[receivers] port 1: pass to player 6 (stick -0.66,0.75; qb 256,120; him 200,60)"),
              std::string::npos)
        << first_log;
    for (int read = 0; read < 26; read++) {
        const Read& r = reads[static_cast<size_t>(read)];
        EXPECT_EQ(r.buttons & 0x000F, 0) << read;
        EXPECT_EQ((r.buttons & a_button) != 0, read < 9) << "A held for nine reads: " << read;
        EXPECT_EQ((r.buttons & b_button) != 0, read >= 24) << "B released while the pass runs: " << read;
        if (read < 24) {
            EXPECT_NEAR(r.x, -0.6617f, 1e-3) << read;
            EXPECT_NEAR(r.y, 0.7497f, 1e-3) << read;
        } else {
            EXPECT_EQ(r.x, 0) << read;
        }
    }
    // The countdown ended: the game's own pick stands.
    EXPECT_EQ(quarn_pass_target(ram.rdram(), game::player_record(3), 4), 4);
}

TEST_F(ReceiverButtons, ThePassGoesToTheChosenReceiver) {
    receiver_option(true);
    filter(0, c_down);
    testing::internal::CaptureStderr();
    EXPECT_EQ(quarn_pass_target(ram.rdram(), game::player_record(3), 4), 6);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[receivers] the game picked player 4; throwing to 6"),
              std::string::npos);
    // The game's pick is now 5, so a choice of 6 that was still kept would show.
    EXPECT_EQ(quarn_pass_target(ram.rdram(), game::player_record(3), 5), 5) << "the choice is used once";
    EXPECT_EQ(quarn_pass_target(nullptr, game::player_record(3), 5), 5);
}

TEST_F(ReceiverButtons, TwoButtonsInOneReadChooseTheLeftReceiver) {
    receiver_option(true);
    // The game's pick below is 6, so the 5 can come from nothing but the left button.
    filter(0, c_left | c_right);
    EXPECT_EQ(quarn_pass_target(ram.rdram(), game::player_record(3), 6), 5);
    // A new play with the receivers level: record order decides.
    set_screen(4, 100, 60);
    set_screen(5, 100, 60);
    set_screen(6, 100, 60);
    // The first pass is one read into its 24, so the play has to end before a new choice. A read
    // with record 9 as carrier does that, as his controller is not 0. With all three receivers at
    // x 100 the order is then 4, 5, 6, and C-right means 6.
    ram.write_word(game::ball_carrier, 9);
    filter(0, 0);
    ram.write_word(game::ball_carrier, 3);
    filter(0, c_right);
    EXPECT_EQ(quarn_pass_target(ram.rdram(), game::player_record(3), 4), 6);
}

TEST_F(ReceiverButtons, NoPasserBeyondTheLineOrWithoutAGame) {
    receiver_option(true);
    set_f32(3, game::player::field_position, 51);
    EXPECT_EQ(filter(0, c_down).buttons, c_down) << "the quarterback crossed the line";
    // The passer goes back behind the line first, so that the next refusal can come from the table
    // alone: record 7 now says it is number 2.
    set_f32(3, game::player::field_position, 44);
    ram.write_word(game::player_record(7) + game::player::record_number, 2);
    EXPECT_EQ(filter(0, c_down).buttons, c_down) << "the player table is not in order";
    neighbours.rdram = nullptr;
    EXPECT_EQ(filter(0, c_down).buttons, c_down);
}
