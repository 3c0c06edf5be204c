// The game's pause menu draws four lines: its first two labels, "REPLAY" in
// the third place and its own third label in the fourth; the label store
// is back as it was after each line.
#include <main_segment/flow_screens.hpp>
#include <main_segment/flow_names.hpp>
#include <presentation/replay_screen_state.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

namespace {

using main_segment::pause_menu_options_label;
using main_segment::pause_menu_quit_label;
using main_segment::pause_menu_resume_label;

TEST(PauseReplayLine, TheThirdLineReadsReplayAndTheGamesThirdMovesDown) {
    velmor_test::ConsoleRam ram;
    const std::vector<uint8_t> stored{'Q', 'U', 'I', 'T', ' ', 'G', 'A', 'M', 'E', '!'};
    ram.write_bytes(pause_menu_quit_label, stored);
    struct Line {
        uint32_t line;
        uint32_t label;
        std::string text;
    };
    const Line lines[] = {{1, pause_menu_resume_label, ""},
                          {2, pause_menu_options_label, ""},
                          {3, pause_menu_quit_label, "REPLAY"},
                          {4, pause_menu_quit_label, ""}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.line);
        dideve_context ctx{};
        ctx.r22 = l.line;
        quarn_replay_pause_label(ram.rdram(), &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r7), l.label);
        if (!l.text.empty()) {
            std::vector<uint8_t> drawn(10, 0);
            std::copy(l.text.begin(), l.text.end(), drawn.begin());
            EXPECT_EQ(ram.read_bytes(pause_menu_quit_label, 10), drawn);
        } else {
            EXPECT_EQ(ram.read_bytes(pause_menu_quit_label, 10), stored);
        }
        quarn_replay_pause_label_done(ram.rdram(), &ctx);
        EXPECT_EQ(ram.read_bytes(pause_menu_quit_label, 10), stored);
    }

    quarn::replay::want_open = false;
    quarn_replay_pause_item(ram.rdram(), nullptr);
    EXPECT_TRUE(quarn::replay::want_open.exchange(false)) << "choosing the line opens the replay";
}

} // namespace
