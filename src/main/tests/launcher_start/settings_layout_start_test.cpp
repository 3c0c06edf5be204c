// The Settings as the program builds them: the product's options moved from
// the General tab stand on their tabs under their section headers, in the
// layout's order, and the characters of their help all have glyphs.
#include "launcher_start_fixture.hpp"

#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/ui_state.hpp>
#include <document/font_engine.hpp>

namespace {

using dideveui_test::ui_frame;
using launcher_start::LauncherStart;
using launcher_start::subtree_text;
using launcher_start::upper;

// A header, or a general option by its key: the page shows the option's
// name.
struct Shown {
    const char* header;
    const char* option;
};

std::string text_of(const Shown& shown) {
    if (shown.header != nullptr)
        return shown.header;
    return dideveui::config::get_general_config().get_option(shown.option).name;
}

std::string page_text() { return upper(subtree_text(dideveui::config::get_config_context_id().get_document())); }

// Where each text stands on the page, searching on from the one before;
// npos for the first one missing.
size_t in_order(const std::string& page, const std::vector<Shown>& expected, std::string& missing) {
    size_t at = 0;
    for (const Shown& shown : expected) {
        at = page.find(upper(text_of(shown)), at);
        if (at == std::string::npos) {
            missing = text_of(shown);
            return at;
        }
    }
    return at;
}

// Every character of an option's help has a glyph in the faces the UI
// loaded from the program's assets, bold as in the texts' <b> parts or not:
// the PlayStation cross of Receiver Buttons and a phone's arrows are in no
// face but the symbols' fallback.
void expect_a_glyph_for_every_character(doc::FontEngine& fonts) {
    const dideve::config::Config* rules = dideveui::config::find_config("rules");
    ASSERT_NE(rules, nullptr);
    std::string help = rules->get_option("receiver_buttons").description;
    for (size_t open = help.find('<'); open != std::string::npos; open = help.find('<'))
        help.erase(open, help.find('>', open) - open + 1);
    ASSERT_NE(help.find("\u2715"), std::string::npos);
    for (int weight : {400, 700}) {
        const doc::FontHandle face = fonts.get_font(dideveui::get_primary_font_family(), weight, false, 27);
        for (const doc::ShapedGlyph& glyph : fonts.shape(face, help).glyphs)
            EXPECT_NE(glyph.glyph, 0u) << "a character of weight " << weight << " has no glyph in: " << help;
    }
}

TEST_F(LauncherStart, ProductOptionsStandOnTheirTabsUnderTheirHeaders) {
    struct Tab {
        const char* id;
        std::vector<Shown> expected;
    };
    // The Controls and Saves rows go above the page's own options, the
    // Graphics and Rules ones below; Rules' own options begin with SETUP.
    const std::vector<Tab> tabs{
        {"controls", {{"CONTROLLER", nullptr}, {nullptr, "p1_rumble"}, {nullptr, "background_input_mode"}}},
        {"graphics", {{"DISPLAY", nullptr}, {nullptr, "tv_mode"}, {nullptr, "fps_counter"}}},
        {"screens",
         {{"SCREENS", nullptr},
          {nullptr, "two_screens"},
          {nullptr, "swap_screens"},
          {"CAMERA", nullptr},
          {nullptr, "ds_tilt"},
          {nullptr, "ds_zoom"},
          {"CUSTOM LAYOUT", nullptr}}},
        {"rules",
         {{"SETUP", nullptr},
          {"DO-OVERS", nullptr},
          {nullptr, "redo_play"},
          {nullptr, "instant_replay"},
          {"GAME FLOW", nullptr},
          {nullptr, "skip_intros"}}},
        {"saves",
         {{"SAVE STATES", nullptr},
          {nullptr, "savestate_buttons"},
          {"CONTROLLER PAK", nullptr},
          {nullptr, "sync_now"},
          {"ALL YOUR DATA", nullptr},
          {nullptr, "reset_data"},
          {nullptr, "restore_backup"}}},
    };
    // The DS tab shows once a second screen has been seen.
    quarn::two_screens_tab_visible(true);
    for (const Tab& tab : tabs) {
        dideveui::config::set_tab(tab.id);
        dideveui::config::open();
        std::string missing;
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        while (in_order(page_text(), tab.expected, missing) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            ui_frame();
        EXPECT_NE(in_order(page_text(), tab.expected, missing), std::string::npos)
            << tab.id << ": \"" << missing << "\" missing or out of its place";
        dideveui::config::close();
        ui_frame();
    }
    expect_a_glyph_for_every_character(*main_context().font_engine());
}

} // namespace
