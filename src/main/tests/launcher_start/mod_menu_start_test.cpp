// The mod menu as a user reaches it in the program: the launcher's Mods row
// opens the settings on the Mods tab, which lists the mods the runtime
// found at start (a zip mod and a folder mod with code of its own), tells
// that one runs code, and a click on its switch enables it in the mods
// list file.
#include "launcher_start_support.hpp"

#include <dideve/mods/mod_runtime.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/mod_menu.hpp>
#include <dideveui/mods_tab.hpp>
#include <dideveui/ui_state.hpp>
#include <document/context.hpp>
#include <document/document.hpp>
#include <velmor_test/waits.hpp>
#include <velmor_test/zip_writer.hpp>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using launcher_start::click_on;
using dideveui_test::ui_frame;
using dideveui_test::press_key;
using launcher_start::subtree_text;

std::string manifest(const std::string& id, const std::string& name) {
    return R"({"game_id": ")" + std::string(quarn::mod_game_id) + R"(", "id": ")" + id +
           R"(", "version": "2.0.0", "minimum_dideve_version": "0.0.0", "display_name": ")" + name +
           R"(", "authors": ["Tester"], "enabled_by_default": false})";
}

class ModMenuStart : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-mod-menu-start-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "mods" / "coded");
        velmor_test::write_zip_file(folder_ / "mods" / "zipped.dvm",
                                    {{"mod.json", velmor_test::text_bytes(manifest("zipped", "Zipped Mod"))}});
        std::ofstream(folder_ / "mods" / "coded" / "mod.json") << manifest("coded", "Coded Mod");
        std::ofstream(folder_ / "mods" / "coded" / "mod_syms.bin") << '\0';
        launcher_start::start_ui(folder_);
        // The runtime's start opens the mods before the launcher is used.
        dideve::mods::initialize_mods();
        dideve::mods::scan_mods();
    }
    void TearDown() override {
        launcher_start::stop_ui();
        fs::remove_all(folder_);
    }

    // What the mods list file names as enabled; nothing before the mod
    // system's storage thread has written it.
    std::vector<std::string> enabled_mods() const {
        std::ifstream in(folder_ / "mods.json");
        const nlohmann::json list = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
        return list.is_object() ? list.value("enabled_mods", std::vector<std::string>{}) : std::vector<std::string>{};
    }

    fs::path folder_;
};

TEST_F(ModMenuStart, TheLaunchersModsRowOpensTheModMenuWhereAModIsEnabled) {
    ui_frame();
    const auto& options = dideveui::get_launcher_menu()->get_game_options_menu()->get_options();
    ASSERT_EQ(options[3]->get_title(), "Add-Ons");
    // From Finish Setup past Load ROM and the hidden Change ROM row.
    for (int i = 0; i < 2; i++) {
        press_key(SDLK_DOWN);
    }
    press_key(SDLK_RETURN);
    for (int i = 0; i < 8; i++) {
        ui_frame();
    }

    const dideveui::ContextId settings = dideveui::config::get_config_context_id();
    ASSERT_TRUE(dideveui::is_context_shown(settings)) << "the settings are open";
    EXPECT_FALSE(dideveui::is_context_shown(dideveui::get_launcher_context_id()));
    ASSERT_NE(dideveui::mod_menu, nullptr) << "on the Mods tab";
    EXPECT_EQ(dideveui::mod_menu->get_menu_game_mod_id(), quarn::mod_game_id);
    const std::string page = subtree_text(dideveui::mod_menu->get_base());
    for (const char* shown : {"Zipped Mod", "Coded Mod", "INSTALL MODS", "OPEN MODS FOLDER"}) {
        EXPECT_NE(page.find(shown), std::string::npos) << shown << " in " << page;
    }

    // The user picks the mod with code and switches it on.
    const auto& mods = dideveui::mod_menu->get_mods();
    const size_t coded = mods[0].mod_id == "coded" ? 0 : 1;
    ASSERT_EQ(mods[coded].mod_id, "coded");
    click_on(dideveui::mod_menu->get_entry_buttons()[coded]->get_base());
    ui_frame();
    dideveui::ModDetailsPanel* panel = dideveui::mod_menu->get_details_panel();
    EXPECT_EQ(subtree_text(panel->get_title_label()->get_base()), "Coded Mod");
    EXPECT_EQ(panel->get_native_code_label()->get_display(), dideveui::Display::Block) << "it says the mod runs code";
    click_on(panel->get_enable_toggle()->get_base());
    ui_frame();
    EXPECT_TRUE(dideve::mods::is_mod_enabled("coded"));

    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (enabled_mods() != std::vector<std::string>{"coded"} && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(enabled_mods(), std::vector<std::string>{"coded"});
}

} // namespace
