// The mod menu over fixture mods: the list and the details of each mod,
// enabling with required mods and locked mods, reordering by drag into the
// mods list file, the gaps' glide, the requests of other code, the game's
// start, a mod's options modal and its texture pack, and the folder button;
// the same reordering by keys on a held entry.
#include "menu_input_support.hpp"
#include "mod_menu_fixture.hpp"

#include <dideveui/platform_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/texture_packs.hpp>

#include <divederirid/game_status.hpp>
#include <document/context.hpp>
#include <document/document.hpp>
#include <document/element.hpp>

#include <velmor_test/event_log.hpp>
#include <velmor_test/watchdog.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace dideveui;
using namespace mod_menu_test;
using dideveui_test::frame;
using dideveui_test::subtree_text;
using P = doc::PropertyId;

// The variable exists only so that the call runs before main starts the tests. GoogleTest owns the
// object and calls its SetUp once for the whole run, so the tests below share one modal, one menu
// and one mods folder.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ModMenuStart);

// The mods written for the fixture's own game, without "other". This is not the order on screen,
// which the reordering tests change; that one comes from listed_ids.
const std::vector<std::string> fixture_ids{"alpha", "beta", "gamma", "delta"};

ContextId settings() { return config::get_config_context_id(); }

std::string text(const Element* element) { return subtree_text(element->get_base()); }

doc::Element* main_context_focus() { return dideveui_test::main_context().focus_element(); }

// Gives -1 when the element has no opacity of its own. No check expects that value, so a missing
// property fails instead of passing as visible.
float opacity(const Element* element) {
    const doc::Property* property = element->get_base()->local_property(P::Opacity);
    return property != nullptr ? property->number() : -1.0f;
}

// Ids from top to bottom as the menu holds them now. Tests read this again after a move, since an
// earlier copy keeps the old order.
std::vector<std::string> listed_ids() {
    std::vector<std::string> ids;
    for (const auto& mod : mod_menu->get_mods())
        ids.push_back(mod.mod_id);
    return ids;
}

// An id that is not listed gives the number of mods, one past the last index. The rescan test uses
// that to tell whether a mod is listed; other callers must ask for an id that is.
uint32_t index_of(const std::string& id) {
    const std::vector<std::string> ids = listed_ids();
    return static_cast<uint32_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// Runs a step of the menu with the settings context open, then a frame.
template <typename Step>
void in_settings(Step&& step) {
    // The step needs an open context, and the frame afterwards lets the menu carry out what the
    // step set off before the test checks it.
    settings().open();
    step();
    settings().close();
    frame(settings());
}

// As the user selects: by moving the focus to the mod's entry.
void select(const std::string& id) {
    // The id must be listed, since its index is used unchecked. After the frame the details panel
    // shows this mod.
    in_settings([&] { mod_menu->get_entry_buttons()[index_of(id)]->focus(); });
}

// Acts on whichever mod the details panel shows, so a test selects the mod first.
void click_toggle() {
    in_settings([] { mod_menu->get_details_panel()->get_enable_toggle()->get_base()->click(); });
}

// A list without the key counts as nothing enabled.
std::vector<std::string> enabled_in(const nlohmann::json& list) {
    return list.value("enabled_mods", std::vector<std::string>{});
}

// The fixture game's mods in the order the mods list file gives.
std::vector<std::string> game_order_in(const nlohmann::json& list) {
    // Ids outside the fixture are dropped, since the file may also list mods that this menu does
    // not show, such as the one for the other game.
    std::vector<std::string> order;
    for (const std::string& id : list.value("mod_order", std::vector<std::string>{}))
        if (std::find(fixture_ids.begin(), fixture_ids.end(), id) != fixture_ids.end())
            order.push_back(id);
    return order;
}

// Whether the mods list file comes to list the fixture game's mods in the
// order `shown` has them.
::testing::AssertionResult file_lists_in_order(const std::vector<std::string>& shown) {
    // Filtered in the same way as the file's list, so that both sides hold only fixture mods and
    // the comparison is about their order alone.
    std::vector<std::string> expected;
    for (const std::string& id : shown)
        if (std::find(fixture_ids.begin(), fixture_ids.end(), id) != fixture_ids.end())
            expected.push_back(id);
    if (wait_for_mods_list([&](const nlohmann::json& list) { return game_order_in(list) == expected; }))
        return ::testing::AssertionSuccess();
    // Reached only when the wait has run out; the file's current text then becomes the failure
    // message.
    return ::testing::AssertionFailure() << read_json(data_folder() / "mods.json").dump();
}

// The tests share the menu and what earlier tests did to it, above all the order of the mods. They
// therefore look up positions by id instead of assuming them.
struct ModMenuTest : ::testing::Test {
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null menu.
        ASSERT_NE(mod_menu, nullptr) << "opening the Mods tab builds the menu";
        frame(settings());
    }
};

TEST_F(ModMenuTest, ListsTheGamesFolderAndZipModsWithEntriesBetweenGaps) {
    std::vector<std::string> ids = listed_ids();
    for (const std::string& id : fixture_ids)
        EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(std::find(ids.begin(), ids.end(), "other"), ids.end()) << "a mod for another game is not listed";
    EXPECT_EQ(mod_menu->get_body()->get_display(), Display::Flex);
    EXPECT_EQ(mod_menu->get_empty_view()->get_display(), Display::None);

    // Gap i sits directly above entry i, and two gaps follow the last entry.
    const auto& entries = mod_menu->get_entry_buttons();
    const auto& gaps = mod_menu->get_entry_gaps();
    ASSERT_EQ(entries.size(), ids.size());
    // With four mods there are four entries and six gaps, ten children in all: gap 0, entry 0 and
    // so on to gap 3, entry 3, then gaps 4 and 5. Gap 4 is the one that opens when a mod is
    // dropped below the last entry.
    ASSERT_EQ(gaps.size(), ids.size() + 2);
    const auto& children = mod_menu->get_list()->get_children();
    ASSERT_EQ(children.size(), 2 * ids.size() + 2);
    for (size_t i = 0; i < ids.size(); i++) {
        EXPECT_EQ(children[2 * i], gaps[i]);
        EXPECT_EQ(children[2 * i + 1], entries[i]);
        EXPECT_EQ(entries[i]->get_mod_index(), i);
        const auto& mod = mod_menu->get_mods()[i];
        EXPECT_EQ(text(entries[i]->get_view()->get_name_label()), mod.display_name);
        EXPECT_EQ(text(entries[i]->get_view()->get_description_label()), mod.short_description);
        EXPECT_EQ(*entries[i]->get_view()->get_thumbnail()->get_base()->attribute("src"),
                  "?/mods/" + mod.mod_id + "/thumb")
            << "every entry names its thumbnail, also without image bytes";
    }
    // The name is set for every mod, but only a mod that brings an image has its name registered;
    // among the fixture mods only alpha's archive contains a thumb.png.
    EXPECT_TRUE(mod_menu->get_thumbnail_names().contains("?/mods/alpha/thumb"));
    EXPECT_FALSE(mod_menu->get_thumbnail_names().contains("?/mods/beta/thumb")) << "beta has no thumbnail";
}

TEST_F(ModMenuTest, DetailsShowEachModsTextsAsPlainTextAndWhetherItRunsCode) {
    struct Case {
        std::string id;
        std::string title;
        std::string authors;
        std::string description;
        bool native_code;
        bool configurable;
    };
    // beta counts as running code because its folder holds mod_syms.bin, and alpha is configurable
    // because its manifest declares options. gamma has an empty author list and no description,
    // which must give "Authors:" without a trailing space and an empty text.
    const Case cases[] = {
        {"alpha", "Alpha <b>Pack</b>", "Authors: Ann, Ben", "Long alpha", false, true},
        {"beta", "Beta Code", "Authors: Cat", "Long beta", true, false},
        {"gamma", "Gamma", "Authors:", "", false, false},
    };
    ModDetailsPanel* panel = mod_menu->get_details_panel();
    for (const Case& c : cases) {
        select(c.id);
        EXPECT_EQ(mod_menu->get_selected_index(), static_cast<int32_t>(index_of(c.id)));
        EXPECT_EQ(text(panel->get_title_label()), c.title) << "a manifest's markup is shown, not applied";
        EXPECT_EQ(text(panel->get_version_label()), "1.0.0");
        EXPECT_EQ(text(panel->get_authors_label()), c.authors);
        EXPECT_EQ(text(panel->get_description_label()), c.description);
        EXPECT_EQ(panel->get_native_code_label()->get_display(), c.native_code ? Display::Block : Display::None)
            << c.id;
        EXPECT_EQ(panel->get_configure_button()->is_enabled(), c.configurable) << c.id;
        EXPECT_EQ(*panel->get_thumbnail()->get_base()->attribute("src"), "?/mods/" + c.id + "/thumb");
        EXPECT_TRUE(panel->get_enable_toggle()->is_enabled()) << c.id;
        EXPECT_EQ(panel->get_note_label()->get_display(), Display::None) << c.id;
        // Only the selected entry looks selected and takes the focus first.
        for (ModEntryButton* entry : mod_menu->get_entry_buttons()) {
            // The check covers all entries and not only the chosen one, so an entry that keeps its
            // mark from the previous selection fails too.
            const bool selected = entry->get_mod_index() == index_of(c.id);
            EXPECT_EQ(entry->get_view()->is_style_enabled("checked"), selected);
            EXPECT_EQ(entry->get_is_primary_focus(), selected);
        }
    }
    // gamma is selected last and has no code, so the label is hidden at this point. Its text can
    // still be read because only its display is switched.
    EXPECT_TRUE(text(panel->get_native_code_label()).find("runs code of its own") != std::string::npos);
}

TEST_F(ModMenuTest, EnablingAModEnablesWhatItNeedsAndReachesTheModsList) {
    const auto& entries = mod_menu->get_entry_buttons();
    select("gamma");
    click_toggle();
    // The file lists only the mod the user switched on. alpha, which gamma depends on, is on as
    // well but must not be recorded as the user's own choice.
    ASSERT_TRUE(wait_for_mods_list([](const nlohmann::json& list) {
        return enabled_in(list) == std::vector<std::string>{"gamma"};
    })) << read_json(data_folder() / "mods.json").dump();
    // Full opacity marks an entry whose mod is on, half opacity one that is off. beta has nothing
    // to do with gamma and stays dimmed.
    EXPECT_FLOAT_EQ(opacity(entries[index_of("gamma")]->get_view()), 1.0f);
    EXPECT_FLOAT_EQ(opacity(entries[index_of("alpha")]->get_view()), 1.0f) << "required by gamma";
    EXPECT_FLOAT_EQ(opacity(entries[index_of("beta")]->get_view()), 0.5f);

    // The required mod is on but locked, and says why.
    select("alpha");
    ModDetailsPanel* panel = mod_menu->get_details_panel();
    EXPECT_TRUE(panel->get_enable_toggle()->is_checked());
    EXPECT_FALSE(panel->get_enable_toggle()->is_enabled());
    EXPECT_EQ(panel->get_note_label()->get_display(), Display::Block);
    EXPECT_EQ(text(panel->get_note_label()), "A currently enabled mod requires this mod");

    // Selected again because the toggle in the panel belongs to the selected mod, and that is
    // alpha here, whose toggle is locked.
    select("gamma");
    click_toggle();
    ASSERT_TRUE(wait_for_mods_list([](const nlohmann::json& list) { return enabled_in(list).empty(); }));
    EXPECT_FLOAT_EQ(opacity(entries[index_of("gamma")]->get_view()), 0.5f);
    EXPECT_FLOAT_EQ(opacity(entries[index_of("alpha")]->get_view()), 0.5f) << "released with gamma";
}

// From the keyboard and from the controller: Down moves along the list,
// Right reaches the selected mod's switch, and Accept switches it.
TEST_F(ModMenuTest, AModIsSwitchedOnAndOffByKeyboardAndController) {
    dideveui_test::MenuInputScope input;
    using dideveui_test::Menu;
    for (dideveui_test::Device device : dideveui_test::devices) {
        SCOPED_TRACE(dideveui_test::name_of(device));
        // Starts from the top so that the number of Down presses equals gamma's index: in the
        // order alpha, beta, gamma, delta that is two.
        select(listed_ids().front());
        for (uint32_t i = 0; i < index_of("gamma"); ++i)
            dideveui_test::press_menu(Menu::Down, device, input.pad());
        EXPECT_EQ(main_context_focus(), mod_menu->get_entry_buttons()[index_of("gamma")]->get_base());
        dideveui_test::press_menu(Menu::Right, device, input.pad());
        EXPECT_EQ(main_context_focus(), mod_menu->get_details_panel()->get_enable_toggle()->get_base());
        dideveui_test::press_menu(Menu::Accept, device, input.pad());
        ASSERT_TRUE(wait_for_mods_list([](const nlohmann::json& list) {
            return enabled_in(list) == std::vector<std::string>{"gamma"};
        })) << read_json(data_folder() / "mods.json").dump();
        // The second Accept needs no new focus, as the switch keeps it. It also turns gamma off
        // again, so the next device and the following tests start with nothing enabled.
        dideveui_test::press_menu(Menu::Accept, device, input.pad());
        ASSERT_TRUE(wait_for_mods_list([](const nlohmann::json& list) { return enabled_in(list).empty(); }));
    }
}

// From the keyboard and from the controller: Accept picks the focused entry
// up, Down and Up move its mod a place each (no further than the list's
// ends) with the focus along, and Back puts it down without leaving the
// settings; the new order reaches the mods list file.
TEST_F(ModMenuTest, AHeldEntryIsMovedByKeyboardAndController) {
    dideveui_test::MenuInputScope input;
    using dideveui_test::Menu;
    const auto& entries = mod_menu->get_entry_buttons();
    for (dideveui_test::Device device : dideveui_test::devices) {
        SCOPED_TRACE(dideveui_test::name_of(device));
        // Read anew for each device, because the second round starts from the order the first one
        // left.
        std::vector<std::string> expected = listed_ids();
        const std::string moved = expected.front();
        expected.erase(expected.begin());
        // The first mod is to end in the third place: alpha, beta, gamma, delta becomes beta,
        // gamma, alpha, delta. The index counts in the list after the removal.
        expected.insert(expected.begin() + 2, moved);

        select(moved);
        dideveui_test::press_menu(Menu::Accept, device, input.pad());
        // Checked fatally, because the keys below would only move the focus if the entry were not
        // held.
        ASSERT_TRUE(entries[0]->is_held());
        dideveui_test::press_menu(Menu::Up, device, input.pad());
        EXPECT_EQ(index_of(moved), 0u) << "the first place is as high as it goes";
        // Three places down and one back up: 0, 1, 2, 3, 2. Among four mods this also goes through
        // the last place.
        for (Menu key : {Menu::Down, Menu::Down, Menu::Down, Menu::Up})
            dideveui_test::press_menu(key, device, input.pad());
        EXPECT_EQ(listed_ids(), expected);
        EXPECT_EQ(main_context_focus(), entries[2]->get_base()) << "the focus goes along with the mod";
        EXPECT_EQ(mod_menu->get_selected_index(), 2);
        // Entry buttons stay at their places and the mods move between them, so being held has to
        // pass from button 0 to button 2 along with the mod.
        EXPECT_TRUE(entries[2]->is_held());
        EXPECT_FALSE(entries[0]->is_held());

        dideveui_test::press_menu(Menu::Back, device, input.pad());
        EXPECT_FALSE(entries[2]->is_held());
        EXPECT_EQ(main_context_focus(), entries[2]->get_base()) << "Back only put the entry down";
        // The same key that moved the mod a moment ago now has to move only the focus, which shows
        // that Back really ended the hold.
        dideveui_test::press_menu(Menu::Down, device, input.pad());
        EXPECT_EQ(listed_ids(), expected) << "a put-down entry moves the focus, not the mod";
        EXPECT_EQ(main_context_focus(), entries[3]->get_base());

        EXPECT_TRUE(file_lists_in_order(expected));
    }
}

TEST_F(ModMenuTest, ADeprecatedModIsLockedWithItsReasonUntilAnotherIsSelected) {
    ModDetailsPanel* panel = mod_menu->get_details_panel();
    // delta is version 1.2.0 and its deprecation was registered with 1.5.0, so it falls under it,
    // and the note asks for an update instead of removal.
    select("delta");
    EXPECT_FALSE(panel->get_enable_toggle()->is_enabled());
    EXPECT_EQ(panel->get_note_label()->get_display(), Display::Block);
    EXPECT_EQ(text(panel->get_note_label()), "This version of the mod is known to cause issues. Please update it");
    EXPECT_EQ(text(panel->get_version_label()), "1.2.0");
    // One panel serves all mods, so the lock and the note of the previous mod must be taken back
    // when another is shown.
    select("beta");
    EXPECT_EQ(panel->get_note_label()->get_display(), Display::None);
    EXPECT_TRUE(panel->get_enable_toggle()->is_enabled());
}

TEST(ModMenuDrop, TheNearestEntryIsTheFirstAfterWhichTheDistanceStopsFalling) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> tops;
        float position;
        uint32_t expected;
    };
    // Position 70 has distances 70, 58 and 186, so the walk goes on to index 1 and stops there. At
    // 64 the first two are equal, which does not count as falling. With tops 0, 300, 100 and
    // position 100 the distances are 100, 200 and 0: the rise ends the walk before the exact hit.
    // An infinite or NaN position never gives a smaller distance, and an empty list gives 0.
    const Case cases[] = {
        {{}, 50, 0},
        {{0, 128, 256}, -50, 0},
        {{0, 128, 256}, 60, 0},
        {{0, 128, 256}, 64, 0}, // an equal distance keeps the lower index
        {{0, 128, 256}, 70, 1},
        {{0, 128, 256}, 5000, 2},
        {{0, 300, 100}, 100, 0}, // the walk stops at the first rise
        {{0, 128}, inf, 0},
        {{0, 128}, nan, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nearest_entry_index(c.tops, c.position), c.expected) << c.position;
}

class ModMenuDrag : public ModMenuTest {
protected:
    // Drags entry `from` by the distance between the tops of two entries,
    // plus `beyond`, and returns the drop index the move chose.
    uint32_t drag(uint32_t from, uint32_t to, float beyond) {
        const auto& entries = mod_menu->get_entry_buttons();
        // Measured before the drag begins, because Start hides the entry and opens a gap in its
        // place, which can shift the tops.
        const float distance = entries[to]->get_offset_top() - entries[from]->get_offset_top() + beyond;
        // Only the way from here to the Move position matters; the starting height itself carries
        // no meaning.
        const float start_y = 300;
        settings().open();
        mod_menu->mod_dragged(from, {10, start_y, DragPhase::Start});
        EXPECT_EQ(entries[from]->get_display(), Display::None) << "the dragged entry is hidden";
        EXPECT_EQ(mod_menu->get_drag_view()->get_display(), Display::Flex);
        EXPECT_TRUE(mod_menu->get_entry_gaps()[from]->is_active()) << "the gap takes the entry's place";
        mod_menu->mod_dragged(from, {10, start_y + distance, DragPhase::Move});
        // Read while the drag is still going on. The caller has to call drop with the same index
        // to end it, or the entry stays hidden.
        const uint32_t drop = mod_menu->get_drop_index();
        settings().close();
        return drop;
    }
    void drop(uint32_t from) {
        // The End position is 0 in every drop, yet the mod lands where the last Move put it: the
        // drop index is settled by then and End does not choose it again.
        in_settings([&] { mod_menu->mod_dragged(from, {10, 0, DragPhase::End}); });
    }
    // Runs from top to bottom and returns all open gaps, so that a test can demand exactly one or
    // none.
    std::vector<ModEntrySpacer*> active_gaps() const {
        std::vector<ModEntrySpacer*> active;
        for (ModEntrySpacer* gap : mod_menu->get_entry_gaps())
            if (gap->is_active())
                active.push_back(gap);
        return active;
    }
};

// However far above the list the pointer goes, the dragged copy stays over
// the list: above it lie the settings' tabs.
TEST_F(ModMenuDrag, TheDraggedCopyStaysOverTheList) {
    const uint32_t last = static_cast<uint32_t>(mod_menu->get_entry_buttons().size() - 1);
    select(listed_ids()[last]);
    // Even 3000 above the top of the first entry the drop index stays at 0.
    EXPECT_EQ(drag(last, 0, -3000), 0u);
    frame(settings());
    const doc::Rect copy = mod_menu->get_drag_view()->get_base()->absolute_border_box();
    EXPECT_GE(copy.y, mod_menu->get_list()->get_base()->absolute_border_box().y);
    // Ends the drag for real: the last mod becomes the first, and the tests after this one find
    // the list in that order.
    drop(last);
}

TEST_F(ModMenuDrag, DroppedModsMoveInTheLoadOrderAndTheOrderReachesTheModsList) {
    const auto& gaps = mod_menu->get_entry_gaps();
    const uint32_t last = static_cast<uint32_t>(mod_menu->get_entry_buttons().size() - 1);
    struct Case {
        const char* name;
        uint32_t from;
        uint32_t to;
        float beyond;
        uint32_t active_gap;
    };
    // Moving down, the open gap is below the entry at the drop index;
    // moving up, above it.
    const Case cases[] = {
        {"first past the last", 0, last, 400, last + 1},
        {"last up by one", last, last - 1, 0, last - 1},
        {"dropped where it started", 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected = listed_ids();
        const std::string moved = expected[c.from];
        // The target index counts in the list without the moved mod. Moving alpha from 0 to 3 in
        // alpha, beta, gamma, delta gives beta, gamma, delta, alpha.
        expected.erase(expected.begin() + c.from);
        expected.insert(expected.begin() + c.to, moved);

        // A press on the entry focuses it before the drag starts.
        select(moved);
        EXPECT_EQ(drag(c.from, c.to, c.beyond), c.to);
        // Exactly one gap may be open; the one that opened at the start of the drag must have
        // closed if the target is elsewhere.
        ASSERT_EQ(active_gaps(), std::vector<ModEntrySpacer*>{gaps[c.active_gap]});
        drop(c.from);

        EXPECT_EQ(listed_ids(), expected);
        EXPECT_EQ(mod_menu->get_selected_index(), static_cast<int32_t>(c.to)) << "the moved mod is selected";
        EXPECT_EQ(text(mod_menu->get_details_panel()->get_title_label()), mod_menu->get_mods()[c.to].display_name);
        EXPECT_EQ(settings().get_document()->owning_context()->focus_element(),
                  mod_menu->get_entry_buttons()[c.to]->get_base())
            << "the focus follows the moved mod, so losing it later keeps the selection";
        // The buttons are reused in place, so each one must have been given the texts of the mod
        // that now stands at its index and be visible again after the drag.
        for (size_t i = 0; i < expected.size(); i++) {
            EXPECT_EQ(text(mod_menu->get_entry_buttons()[i]->get_view()->get_name_label()),
                      mod_menu->get_mods()[i].display_name)
                << "entry " << i << " shows the mod now at its place";
            EXPECT_EQ(mod_menu->get_entry_buttons()[i]->get_display(), Display::Block);
        }
        EXPECT_TRUE(active_gaps().empty());
        EXPECT_EQ(gaps.back()->get_target_height(), 0.0f);
        EXPECT_EQ(mod_menu->get_drag_view()->get_display(), Display::None);

        EXPECT_TRUE(file_lists_in_order(expected));
    }
}

TEST(ModEntryGap, GlidesToItsTargetAndBackAndSnapsThere) {
    // A context of its own lets the gap be tested by itself and destroyed at the end without
    // touching the shared menu.
    ContextId context = create_context();
    context.open();
    auto* gap = context.create_element<ModEntrySpacer>(context.get_root_element());
    gap->set_target_height(40, false);
    EXPECT_EQ(gap->get_current_height(), 40.0f) << "without animation the height is set at once";
    gap->set_target_height(0, false);
    context.close();

    // The first round opens the gap from 0 to its full height and the second closes it again,
    // starting from where the first one ended.
    for (float target : {ModMenu::gap_height, 0.0f}) {
        const float from = gap->get_current_height();
        context.open();
        gap->set_target_height(target, true);
        context.close();
        float previous = from;
        // The bits of the float are handed over as an integer, so even the smallest change in
        // height shows up as a different reading. The loop ends at the target or when the watchdog
        // gives up on the glide.
        velmor_test::Watchdog glide(
            {{"the gap's height", [&] { return std::bit_cast<uint32_t>(gap->get_current_height()); }}});
        // An exact comparison is right here, because the height has to snap to the target; merely
        // coming close would never end the glide.
        while (gap->get_current_height() != target && glide.moving()) {
            frame(context);
            const float now = gap->get_current_height();
            EXPECT_TRUE(target > from ? now >= previous : now <= previous) << "the glide never turns back";
            previous = now;
        }
        EXPECT_EQ(gap->get_current_height(), target);
        // The height kept in the gap and the one set on its document element must agree, since the
        // layout uses the latter.
        EXPECT_EQ(gap->get_base()->local_property(P::Height)->number(), target);
    }
    context.open();
    gap->set_active(true);
    EXPECT_EQ(gap->get_base()->local_property(P::BorderTopColor)->colour_value(),
              theme::get_theme_color(theme::color::PrimaryL));
    gap->set_active(false);
    EXPECT_FALSE(gap->is_active());
    context.close();
    destroy_context(context);
}

TEST_F(ModMenuTest, AnEntrysBorderFollowsItsStatesWithTheFocusWinning) {
    using C = theme::color;
    struct Case {
        bool checked;
        bool hover;
        bool focus;
        C border;
    };
    // Focus wins over everything else, checked and hover together have a colour of their own, and
    // each of the two alone has another. One view goes through all the cases in turn, so a state
    // that was not taken back would show up in the next case.
    const Case cases[] = {
        {false, false, false, C::WhiteA5}, {true, false, false, C::BorderSolid}, {false, true, false, C::BorderHard},
        {true, true, false, C::Text},      {true, true, true, C::SecondaryA80},  {false, false, true, C::SecondaryA80},
    };
    ContextId context = create_context();
    context.open();
    auto* view = context.create_element<ModEntryView>(context.get_root_element());
    for (const Case& c : cases) {
        view->set_selected(c.checked);
        view->set_style_enabled("hover", c.hover);
        view->set_focused(c.focus);
        EXPECT_EQ(view->get_base()->local_property(P::BorderLeftColor)->colour_value(),
                  theme::get_theme_color(c.border))
            << c.checked << c.hover << c.focus;
    }
    context.close();
    destroy_context(context);
}

TEST_F(ModMenuTest, RequestsRefreshInTheMenusOwnUpdateAndKeepAnOpenSettingsContextOpen) {
    // A copy of the pointers and not a reference, because the rebuild changes the menu's own
    // vector and the comparison needs the old buttons.
    const std::vector<ModEntryButton*> before = mod_menu->get_entry_buttons();
    settings().open();
    update_mod_list(false);
    EXPECT_EQ(get_current_context(), settings()) << "the caller's context stays open";
    EXPECT_EQ(mod_menu->get_entry_buttons(), before) << "nothing is rebuilt before the update";
    settings().close();

    // Returns the empty id when no context is open. The frame below then has to find its way to
    // the menu without help from the caller.
    EXPECT_EQ(try_close_current_context(), ContextId{});
    frame(settings());
    EXPECT_NE(mod_menu->get_entry_buttons(), before) << "the update rebuilt the list";
    // After a rebuild the selection starts at the first entry, whatever was selected before.
    EXPECT_EQ(mod_menu->get_selected_index(), 0);

    // With true the mods folder is scanned again as well, which the test with the running game
    // relies on to find a new mod.
    update_mod_list(true);
    EXPECT_EQ(try_close_current_context(), ContextId{}) << "a request from no context leaves none open";
    frame(settings());

    // alpha is chosen because it has options and so an enabled button that can take the focus. No
    // frame follows the request: the focus has to move at once.
    select("alpha");
    focus_mod_configure_button();
    EXPECT_EQ(settings().get_document()->owning_context()->focus_element(),
              mod_menu->get_details_panel()->get_configure_button()->get_base());
}

TEST_F(ModMenuTest, OnceTheGameRunsInstallAndRescanStopAndCodeModsCannotBeSwitched) {
    // The status is set before the notice, so that the menu already sees a running game when it
    // updates.
    divederirid::set_game_status(divederirid::GameStatus::Running);
    process_game_started();
    frame(settings());
    EXPECT_FALSE(mod_menu->get_install_button()->is_enabled());
    EXPECT_FALSE(mod_menu->get_refresh_button()->is_enabled());
    EXPECT_TRUE(mod_menu->get_folder_button()->is_enabled());

    ModDetailsPanel* panel = mod_menu->get_details_panel();
    select("beta");
    EXPECT_FALSE(panel->get_enable_toggle()->is_enabled()) << "code cannot change under the running game";
    select("alpha");
    EXPECT_TRUE(panel->get_enable_toggle()->is_enabled()) << "a mod without code switches at run time";

    // A mod put in the folder meanwhile shows only after the game.
    write_text(mods_folder() / "late" / "mod.json", manifest("late", R"("display_name": "Late", "authors": ["Fay"])"));
    update_mod_list(true);
    frame(settings());
    EXPECT_EQ(index_of("late"), listed_ids().size()) << "no rescan while the game runs";

    // Back to the state before the game. The same request now finds the new mod, and the later
    // tests get a menu that scans again.
    divederirid::set_game_status(divederirid::GameStatus::None);
    update_mod_list(true);
    frame(settings());
    EXPECT_LT(index_of("late"), listed_ids().size());

    // Cleans up for the other tests and also covers the opposite case, a mod that disappears
    // between two scans.
    fs::remove_all(mods_folder() / "late");
    update_mod_list(true);
    frame(settings());
    EXPECT_EQ(index_of("late"), listed_ids().size()) << "a removed mod leaves the list at the next rescan";
}

TEST_F(ModMenuTest, AMenuNeedsAGameAndKeepsTheOneItWasBuiltFor) {
    // Each new menu makes the global pointer point to itself, so the shared one is remembered here
    // and put back at the end.
    ModMenu* settings_menu = mod_menu;
    ContextId context = create_context();
    context.open();
    // An empty id counts as not set. The constructor throws, and it must do so before it takes
    // over the global pointer.
    update_game_mod_id("");
    std::string error;
    try {
        context.create_element<ModMenu>(context.get_root_element());
    } catch (const std::runtime_error& thrown) {
        error = thrown.what();
    }
    EXPECT_EQ(error, "ModMenu created before game mod ID was set. call update_game_mod_id() first.");
    EXPECT_EQ(mod_menu, settings_menu);

    update_game_mod_id(other_game);
    auto* other = context.create_element<ModMenu>(context.get_root_element());
    EXPECT_EQ(mod_menu, other);
    ASSERT_EQ(other->get_mods().size(), 1u);
    EXPECT_EQ(other->get_mods()[0].mod_id, "other");
    EXPECT_EQ(settings_menu->get_menu_game_mod_id(), game) << "an earlier menu keeps its game";
    // Opens the options for a mod of the second menu, so that the menu can be destroyed while its
    // modal is still open. Closing the modal afterwards must not reach back to it.
    other->mod_configure_requested();
    ASSERT_TRUE(mod_config_modal->is_open());
    context.close();
    destroy_context(context);
    EXPECT_EQ(mod_menu, nullptr) << "a destroyed menu clears the pointer";
    mod_config_modal->close();
    EXPECT_FALSE(fs::exists(data_folder() / "mod_config" / "other.json"))
        << "the options modal closed after its menu went saves nothing for it";
    // With the pointer null, the three requests below must have no effect. The settings menu still
    // exists, so its unchanged buttons show that none of them was kept for a later frame.
    const std::vector<ModEntryButton*> entries = settings_menu->get_entry_buttons();
    update_mod_list(true);
    process_game_started();
    focus_mod_configure_button();
    EXPECT_EQ(try_close_current_context(), ContextId{}) << "without a menu no request opens a context";
    frame(settings());
    EXPECT_EQ(settings_menu->get_entry_buttons(), entries) << "and none reaches a menu";

    // The settings page's menu is the one the other tests use.
    mod_menu = settings_menu;
    update_game_mod_id(game);
}

TEST_F(ModMenuTest, ClosingAModsOptionsSavesThemAndSwitchesItsTexturePack) {
    select("alpha");
    dideve::config::Config* config = dideve::mods::get_mod_config("alpha");
    ASSERT_NE(config, nullptr);
    renderer::TexturePackSets packs;
    const renderer::ModQueries queries{[](const std::string&) { return size_t(0); },
                                       [](const std::string&) { return fs::path(); }};
    // Run once before the loop, so that each round's check is about what closing the modal
    // changed.
    packs.check_texture_pack_actions(queries);

    // The values are indices into the options Off and On. Ending with 1 leaves the pack at its
    // default.
    for (uint32_t value : {0u, 1u}) {
        in_settings([] { mod_menu->mod_configure_requested(); });
        ASSERT_TRUE(mod_config_modal->is_open());
        frame(mod_config_modal->get_context());
        const std::string header = text(mod_config_modal->get_header());
        EXPECT_NE(header.find("BACK"), std::string::npos) << "buttons show their text in capitals";
        EXPECT_NE(header.find("Alpha <b>Pack</b>"), std::string::npos);
        EXPECT_NE(text(mod_config_modal->get_body()).find("HD TEXTURES"), std::string::npos);

        // Set directly on the config instead of through the modal's controls. Closing must both
        // write the value to the file and switch the pack.
        config->set_option_value("_dideve_texture_pack_enabled", value);
        mod_config_modal->close();
        EXPECT_FALSE(mod_config_modal->is_open());
        // Read without waiting, so the file has to be complete when close returns, unlike the mods
        // list, which is written later by a thread.
        const nlohmann::json saved = read_json(data_folder() / "mod_config" / "alpha.json");
        EXPECT_NE(saved.dump().find(value == 0 ? "\"Off\"" : "\"On\""), std::string::npos) << saved.dump();
        packs.check_texture_pack_actions(queries);
        EXPECT_EQ(packs.secondary_disabled_texture_packs.contains("alpha"), value == 0);
    }
}

// The opener below captures nothing and reaches the list through this function. The list lives as
// long as the process, so the test clears it first.
std::vector<fs::path>& opened_folders() {
    static std::vector<fs::path> opened;
    return opened;
}

TEST_F(ModMenuTest, TheFolderButtonHandsTheModsFolderToThePlatformsOpener) {
    opened_folders().clear();
    dideveui::PlatformServices services;
    services.open_in_file_browser = [](const fs::path& path) { opened_folders().push_back(path); };
    dideveui::set_platform_services(services);
    in_settings([] { mod_menu->get_folder_button()->get_base()->click(); });
    EXPECT_EQ(opened_folders(), std::vector<fs::path>{mods_folder()});

    // Without a table from the program the button does nothing.
    dideveui::set_platform_services({});
    in_settings([] { mod_menu->get_folder_button()->get_base()->click(); });
    // Still the one folder from the first click, so the second one called nothing.
    EXPECT_EQ(opened_folders().size(), 1u);
}

} // namespace
