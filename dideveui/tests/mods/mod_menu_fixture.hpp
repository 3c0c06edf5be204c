// The settings modal with its Mods tab over fixture mods written for the
// test process: a zip mod with options and a thumbnail, a loose folder mod
// that runs code of its own, a zip mod that needs the first, one whose
// version is known to cause issues, and one for another game.
#pragma once

#include "prompt_test_support.hpp"
#include "ui_test_support.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/mod_menu.hpp>
#include <dideveui/mods_tab.hpp>

#include <dideve/config_path.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/mods/mod_runtime.hpp>
#include <velmor_test/waits.hpp>
#include <velmor_test/zip_writer.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace mod_menu_test {

namespace fs = std::filesystem;

inline constexpr const char* game = "velmor.menu.game";
inline constexpr const char* other_game = "velmor.other.game";

inline fs::path data_folder() {
    static const fs::path folder = fs::temp_directory_path() / ("velmor-mod-menu-" + std::to_string(::getpid()));
    return folder;
}

inline fs::path mods_folder() { return data_folder() / "mods"; }

inline std::string manifest(const std::string& id, const std::string& extra, const std::string& for_game = game,
                            const std::string& version = "1.0.0") {
    std::string text = R"({"game_id": ")" + for_game + R"(", "id": ")" + id + R"(", "version": ")" + version +
                       R"(", "minimum_dideve_version": "0.0.0", "enabled_by_default": false)";
    return text + (extra.empty() ? "" : ", " + extra) + "}";
}

inline void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline nlohmann::json read_json(const fs::path& path) {
    std::ifstream in(path);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
}

// The mods list is written by the mod system's storage thread a moment after
// a change; waits until it holds what the check asks for.
template <typename Check>
bool wait_for_mods_list(Check&& check) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const nlohmann::json list = read_json(data_folder() / "mods.json");
        if (!list.is_discarded() && !list.is_null() && check(list))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

inline const std::string texture_option =
    R"({"id": "_dideve_texture_pack_enabled", "name": "HD textures", "type": "Enum", "options": ["Off", "On"],
        "default": "On"})";

inline void write_fixture_mods() {
    using velmor_test::text_bytes;
    velmor_test::write_zip_file(mods_folder() / "alpha.dvm",
                                {{"mod.json", text_bytes(manifest("alpha", R"("display_name": "Alpha <b>Pack</b>",
            "short_description": "Short alpha", "description": "Long alpha", "authors": ["Ann", "Ben"],
            "config_schema": {"options": [)" + texture_option + R"(,
                {"id": "level", "name": "Level", "type": "Number", "default": 3}]})"))},
                                 {"thumb.png", {0x89, 'P', 'N', 'G'}}});
    write_text(mods_folder() / "beta" / "mod.json",
               manifest("beta", R"("display_name": "Beta Code", "short_description": "Short beta",
                   "description": "Long beta", "authors": ["Cat"])"));
    write_text(mods_folder() / "beta" / "mod_syms.bin", std::string(1, '\0'));
    velmor_test::write_zip_file(mods_folder() / "gamma.dvm",
                                {{"mod.json", text_bytes(manifest("gamma", R"("display_name": "Gamma", "authors": [],
            "dependencies": ["alpha"])"))}});
    velmor_test::write_zip_file(
        mods_folder() / "delta.dvm",
        {{"mod.json", text_bytes(manifest("delta", R"("display_name": "Delta", "authors": ["Dan"])", game, "1.2.0"))}});
    velmor_test::write_zip_file(
        mods_folder() / "other.dvm",
        {{"mod.json", text_bytes(manifest("other", R"("display_name": "Other", "authors": ["Eve"])", other_game))}});
}

// The start-up order of the program: the data folder and the game, the
// runtime's mod scan, the settings tabs and the modal.
struct ModMenuStart : ::testing::Environment {
    void SetUp() override {
        fs::remove_all(data_folder());
        fs::create_directories(mods_folder());
        dideve::register_config_path(data_folder());
        write_fixture_mods();
        dideveui_test::ensure_prompt_context();

        for (const char* mod_game : {game, other_game}) {
            dideve::GameEntry entry;
            entry.game_id = std::string(mod_game) + ".entry";
            entry.mod_game_id = mod_game;
            entry.display_name = mod_game;
            dideve::register_game(entry);
        }
        dideve::mods::register_deprecated_mod("delta", dideve::mods::DeprecationStatus::KnownIssuesWithVersion,
                                              dideve::Version{1, 5, 0, ""});
        dideve::mods::initialize_mods();
        dideve::mods::scan_mods();

        // The tab a program registers for the mod menu.
        dideveui::config::create_tab(dideveui::config::mods::tab_name, dideveui::config::mods::id,
                                     [](dideveui::ContextId context, dideveui::Element* parent) {
                                         context.create_element<dideveui::ModMenu>(parent);
                                     },
                                     {}, {});
        dideveui::config::finalize();
        dideveui::config::init_modal();
        dideveui::update_game_mod_id(game);
        dideveui::config::set_tab(dideveui::config::mods::id);
        dideveui::config::open();
        // The modal looks for its first focus during its first updates; the
        // tests move the focus themselves after that.
        for (int i = 0; i < 8; i++)
            dideveui_test::frame(dideveui::config::get_config_context_id());
    }
    void TearDown() override { fs::remove_all(data_folder()); }
};

} // namespace mod_menu_test
