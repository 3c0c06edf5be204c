// The Add-Ons tab in the program's Settings window: the launcher's Add-Ons
// row opens it (and no tab holds the mod menu), picks of every kind
// reach the app folder and leave their status line, "Add…" goes through the
// desktop's file chooser, Remove asks before it removes, and the season
// button fetches the 2026 Season from a season server on loopback.
#include "launcher_start_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include <content/content_dirs.hpp>
#include <divederirid/game_status.hpp>
#include <dideveui/mod_menu.hpp>
#include <dideveui/ui_state.hpp>
#include <ui/addons_tab.hpp>

#include <https_test_server.hpp>
#include <velmor_test/chooser_keys.hpp>
#include <velmor_test/zip_writer.hpp>

#include <functional>

namespace fs = std::filesystem;

namespace {

using dideveui_test::press_key;
using dideveui_test::ui_frame;
using launcher_start::button;
using launcher_start::click_on;
using launcher_start::LauncherStart;
using launcher_start::subtree_text;
using launcher_start::ui_frames_until;
using launcher_start::upper;
using velmor_test::text_bytes;

std::string page_text() { return subtree_text(dideveui::config::get_config_context_id().get_document()); }

bool page_shows(const std::string& text) {
    return ui_frames_until([&] { return page_text().find(text) != std::string::npos; });
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class AddOnsStart : public LauncherStart {
protected:
    void SetUp() override {
        // The UI runs without a display; the file chooser gets the test's,
        // where the test answers it with keys.
        const char* display = std::getenv("DISPLAY");
        const std::string shown = display != nullptr ? display : "";
        LauncherStart::SetUp();
        ::setenv("DISPLAY", shown.c_str(), 1);
        ::setenv("GSETTINGS_BACKEND", "memory", 1);
        // The scratch folders of zip picks are made here, where the test can
        // see that none is left.
        scratch_ = folder_ / "tmp";
        fs::create_directories(scratch_);
        ::setenv("TMPDIR", scratch_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        LauncherStart::TearDown();
    }

    const fs::path& scratch() const { return scratch_; }
    fs::path picks() const { return folder_ / "picks"; }
    fs::path pick(const std::string& name, const std::string& text = "x") const {
        write(picks() / name, text);
        return picks() / name;
    }

private:
    fs::path scratch_;
};

struct PickCase {
    std::function<std::vector<fs::path>()> paths;
    std::string status;
    std::vector<std::string> files;
};

TEST_F(AddOnsStart, PicksRemovalsAndTheSeasonDownload) {
    const std::string later = " It loads when the game starts.";
    const std::string pak = content_test::SeasonPakBuilder("2026.2").bytes();
    const PickCase cases[] = {
        {[&] {
             pick("MyLeague/pack.json", "{}");
             return std::vector<fs::path>{picks() / "MyLeague"};
         },
         "Added 1: roster pack MyLeague." + later,
         {"packs/MyLeague/pack.json"}},
        {[&] {
             pick("Kit/art/files/LOGO.wms");
             pick("Kit/rules/House Rules.json", R"({"codes": []})");
             return std::vector<fs::path>{picks() / "Kit"};
         },
         "Added 2 items." + later,
         {"art/files/LOGO.wms", "rules/House Rules.json"}},
        {[&] {
             pick("den/classic/set.json", "{}");
             pick("den/classic/helmet.wms");
             return std::vector<fs::path>{picks() / "den"};
         },
         "Added 1: DEN uniform set classic." + later,
         {"uniforms/DEN/classic/helmet.wms"}},
        {[&] {
             pick("MyStuff/classic/set.json", "{}");
             return std::vector<fs::path>{picks() / "MyStuff" / "classic"};
         },
         "Skipped: classic: a uniform set, but not inside a team folder (DEN, GB, …).",
         {}},
        {[&] {
             pick("gb/classic/set.json", "{}");
             pick("gb/classic/helmet.png");
             return std::vector<fs::path>{picks() / "gb"};
         },
         "Skipped: GB classic: PNG art, not converted yet (tools/import_uniform_sets).",
         {}},
        {[&] {
             return std::vector<fs::path>{pick("HELMET.WMS"), pick("A.WBK"),
                                          pick("House.JSON", R"({"preset": "fast"})")};
         },
         "Added 3 items." + later,
         {"art/files/HELMET.WMS", "announcer/A.WBK", "rules/House.JSON"}},
        {[&] { return std::vector<fs::path>{pick("pack.json", "{}")}; }, "Nothing in that the game uses.", {}},
        {[&] { return std::vector<fs::path>{pick("season.qzpak", pak)}; },
         "Added 1: the 2026 Season (2026.2)." + later,
         {"paks/season2026/pak.json"}},
        {[&] {
             const fs::path zip = picks() / "more.zip";
             velmor_test::write_zip_file(zip, {{"Legends/pack.json", text_bytes("{}")},
                                               {"NYG/retro/set.json", text_bytes("{}")},
                                               {"NYG/retro/helmet.wms", text_bytes("retro")}});
             return std::vector<fs::path>{zip};
         },
         "Added 2 items." + later,
         {"packs/Legends/pack.json", "uniforms/NYG/retro/helmet.wms"}},
        {[&] { return std::vector<fs::path>{pick("evil.zip", "PK\x03\x04 and no more")}; },
         "Skipped: evil.zip: the zip can't be read.",
         {}},
        {[] { return std::vector<fs::path>{}; }, "Nothing in that the game uses.", {}},
    };

    // The launcher's Add-Ons row, by keys as from a controller: from Finish
    // Setup past Load ROM and the hidden Change ROM row, then Accept.
    ui_frame();
    const auto& options = dideveui::get_launcher_menu()->get_game_options_menu()->get_options();
    ASSERT_EQ(options[3]->get_title(), "Add-Ons");
    press_key(SDLK_DOWN);
    press_key(SDLK_DOWN);
    press_key(SDLK_RETURN);
    ASSERT_TRUE(ui_frames_until([] { return dideveui::is_context_shown(dideveui::config::get_config_context_id()); }))
        << "the settings are open";
    EXPECT_FALSE(dideveui::is_context_shown(dideveui::get_launcher_context_id()));
    ASSERT_TRUE(page_shows("Nothing added yet.")) << page_text();
    EXPECT_EQ(dideveui::mod_menu, nullptr) << "no settings tab lists mods";
    for (const PickCase& c : cases) {
        quarn::addons_pick(true, c.paths());
        EXPECT_TRUE(page_shows(c.status)) << c.status << " in " << page_text();
        for (const std::string& file : c.files)
            EXPECT_TRUE(fs::exists(folder_ / file)) << file;
        ASSERT_TRUE(ui_frames_until([&] { return page_text().find("Adding…") == std::string::npos; }));
    }
    EXPECT_TRUE(fs::is_empty(scratch())) << "no scratch folder of a zip is left";
    const std::string rows = page_text();
    for (const char* shown : {"2026 SEASON", "version 2026.2: rosters, lineups", "MYLEAGUE", "LEGENDS",
                              "2 UNIFORM SETS", "for 2 teams", "2 IMAGES", "1 SOUND BANK", "HOUSE RULES", "HOUSE"})
        EXPECT_NE(rows.find(shown), std::string::npos) << shown << " in " << rows;

    // "Add…" asks the desktop's chooser, which is answered with one file.
    click_on(button("ADD…", 0));
    ASSERT_TRUE(
        velmor_test::answer_chooser(std::string("Choose files - ") + quarn::program_name, pick("calls.wbk").string()));
    EXPECT_TRUE(page_shows("Added 1: announcer calls.wbk." + later)) << page_text();
    EXPECT_TRUE(page_shows("2 SOUND BANKS"));

    // Remove on the first roster pack's row, Legends (the season's row comes
    // first): the first press asks, the second removes it and its row.
    ASSERT_NE(button("REMOVE", 1), nullptr);
    click_on(button("REMOVE", 1));
    ASSERT_TRUE(ui_frames_until([] { return button("SURE?", 0) != nullptr; }));
    click_on(button("SURE?", 0));
    EXPECT_TRUE(page_shows("Removed."));
    EXPECT_FALSE(fs::exists(folder_ / "packs" / "Legends"));
    EXPECT_TRUE(ui_frames_until([] { return page_text().find("LEGENDS") == std::string::npos; }));

    // Past the window a second press only asks again.
    click_on(button("REMOVE", 1));
    const uint32_t armed = SDL_GetTicks();
    ASSERT_TRUE(ui_frames_until([] { return button("SURE?", 0) != nullptr; }));
    ASSERT_TRUE(ui_frames_until([&] { return SDL_GetTicks() - armed > 4100; }));
    click_on(button("SURE?", 0));
    ui_frame();
    EXPECT_NE(button("SURE?", 0), nullptr);
    EXPECT_TRUE(fs::exists(folder_ / "packs" / "MyLeague"));

    // The keyboard's Accept on another row's Remove asks there and lets the
    // first go; the controller's Accept then removes it.
    doc::Element* uniforms_remove = const_cast<doc::Element*>(button("REMOVE", 1));
    ASSERT_NE(uniforms_remove, nullptr);
    ASSERT_TRUE(uniforms_remove->focus());
    dideveui_test::press_key(SDLK_RETURN);
    ASSERT_TRUE(ui_frames_until([&] { return button("SURE?", 0) == uniforms_remove; })) << page_text();
    EXPECT_EQ(button("SURE?", 1), nullptr) << "the first row's Remove reads Remove again";
    input_test::VirtualPad pad;
    ui_frame();
    dideveui_test::press_button(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(ui_frames_until([] { return page_text().find("UNIFORM SETS") == std::string::npos; })) << page_text();
    EXPECT_FALSE(fs::exists(folder_ / "uniforms"));
    EXPECT_TRUE(fs::exists(folder_ / "packs" / "MyLeague"));

    // The season's row removes the pack. With no season server the season
    // can only be added as a file, and no button offers to get it; with
    // one, the button fetches it from there, hidden while the download runs.
    const auto season_offered = [] {
        const doc::Element* offer = button("GET THE 2026 SEASON", 0);
        return offer != nullptr && offer->is_visible();
    };
    ::setenv("QUARN_PAK_SERVER", "", 1);
    click_on(button("REMOVE", 0));
    ASSERT_TRUE(ui_frames_until([] { return button("SURE?", 0) != nullptr; }));
    click_on(button("SURE?", 0));
    ASSERT_TRUE(page_shows("Removed.")) << page_text();
    EXPECT_FALSE(quarn::season_pak_installed());
    EXPECT_FALSE(season_offered()) << "no season server, no button";

    velmor_test::HttpsTestServer server;
    ::setenv("SSL_CERT_FILE", velmor_test::HttpsTestServer::certificate_file(), 1);
    ::setenv("QUARN_PAK_SERVER", server.base().c_str(), 1);
    quarn::addons_pick(true, {});
    ASSERT_TRUE(ui_frames_until(season_offered)) << page_text();
    // A server that can't answer leaves its reason, and the button again.
    server.answer_path("/catalog.json", 503, "");
    click_on(button("GET THE 2026 SEASON", 0));
    EXPECT_TRUE(page_shows("Couldn't get the 2026 Season: the season server answered 503.")) << page_text();
    ASSERT_TRUE(ui_frames_until([] {
        const doc::Element* again = button("GET THE 2026 SEASON", 0);
        return again != nullptr && again->is_visible();
    }));

    const std::string newer = content_test::SeasonPakBuilder("2026.5").bytes();
    server.answer_path("/files/season.qzpak", 200, newer);
    const nlohmann::json catalog = {
        {"format", "quarn-paks/1"},
        {"paks",
         {{"season2026",
           {{"version", "2026.5"}, {"file", "files/season.qzpak"}, {"sha256", content_test::sha256_of(newer)}}}}}};
    server.answer_path("/catalog.json", 200, catalog.dump());
    const doc::Element* season_button = button("GET THE 2026 SEASON", 0);
    click_on(season_button);
    EXPECT_TRUE(ui_frames_until([&] {
        const std::string page = page_text();
        if (page.find("Getting the 2026 Season…") != std::string::npos) {
            EXPECT_FALSE(season_button->is_visible()) << "hidden while the download runs";
        }
        return page.find("2026 Season added." + later) != std::string::npos;
    })) << page_text();
    EXPECT_EQ(quarn::season_pak_version(), "2026.5");
    EXPECT_TRUE(page_shows("version 2026.5"));
    EXPECT_FALSE(season_button->is_visible()) << "hidden with season content and no update";
    EXPECT_FALSE(button("RESTART", 0)->is_visible()) << "the game hasn't started";
    ::unsetenv("QUARN_PAK_SERVER");

    // Once the game runs, what was added waits for a restart, and the
    // Restart button shows.
    divederirid::set_game_status(divederirid::GameStatus::Running);
    quarn::addons_pick(true, {pick("B.WBK")});
    EXPECT_TRUE(page_shows("Added 1: announcer B.WBK. Restart to use it.")) << page_text();
    EXPECT_TRUE(button("RESTART", 0)->is_visible());
    divederirid::set_game_status(divederirid::GameStatus::None);
    dideveui::config::close();
}

} // namespace
