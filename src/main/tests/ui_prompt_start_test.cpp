#include <quarn/dev_neighbours.hpp>
#include <quarn/ui_services.hpp>

#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_prompt.hpp>

#include <gtest/gtest.h>

namespace {

// The program's development prompt reaches the one prompt of the UI once
// the first frame has built it; before, there is nowhere to show it.
TEST(UiPromptStart, DevelopmentPromptShowsAfterTheFirstFrame) {
    const quarn::DevNeighbours& neighbours = quarn::program_neighbours();
    neighbours.open_choice_prompt("Quit?", "Leave the game now", "Yes", "No");
    EXPECT_FALSE(dideveui::is_prompt_open());

    dideveui::renderer::present_ui_frame();
    neighbours.open_choice_prompt("Quit?", "Leave the game now", "Yes", "No");
    EXPECT_TRUE(dideveui::is_prompt_open());
    dideveui::close_prompt();
    EXPECT_FALSE(dideveui::is_prompt_open());
}

} // namespace
