/*
 * Repairs and checks the saved settings at start-up, working on the app folder and on config
 * values already loaded. Functions that need the folder return quietly when its path is empty. Two
 * of them read general.json from disk again, since the loaded config alone doesn't show whether
 * the file was damaged or which keys it held. A value that gets changed is saved at once, and
 * notes go to stderr.
 */
#include "start_fixes.hpp"

#include <ui/services.hpp>

#include <dideve/file_read.hpp>
#include <dideve/json_file.hpp>
#include "app_folder.hpp"
#include <dideveui/graphics_tab.hpp>
#include <nlohmann/json.hpp>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <variant>

namespace fs = std::filesystem;

namespace quarn::start_fixes {

void make_app_folder() {
    const fs::path folder = app_folder();
    if (folder.empty())
        return;
    // A folder that already exists leaves the error clear, so the error is tested and not the
    // return value, which is false in that case too.
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error)
        return;
    const std::string text = "The app folder " + folder.string() + " can't be created (" + error.message() +
                             "). Settings and saves won't be kept.";
    std::fprintf(stderr, "[settings] %s\n", text.c_str());
    // Tests of the whole program have no one to close a box.
    if (std::getenv("QUARN_QUIET_NOTICES") == nullptr)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Quarn", text.c_str(), nullptr);
}

void start_windowed() {
    dideve::config::Config& graphics = dideveui::config::get_graphics_config();
    const std::string& key = dideveui::config::graphics::options::wm_option;
    // Only the value 1 is rewritten; any other leaves the file untouched. std::get throws if the
    // option holds another type, so the option must stay a uint32_t, which is also why 0u is
    // written below.
    if (std::get<uint32_t>(graphics.get_option_value(key)) != 1)
        return;
    graphics.set_option_value(key, 0u);
    graphics.save_config();
}

void take_builder_done(dideve::config::Config& general) {
    const fs::path folder = app_folder();
    if (folder.empty())
        return;
    const fs::path marker = folder / "builder_done";
    std::error_code error;
    // symlink_status doesn't follow links, so a link named builder_done is not taken as the
    // marker, even when it points to a regular file.
    if (!fs::is_regular_file(fs::symlink_status(marker, error)))
        return;
    general.update_option_value("welcomed", true);
    general.update_option_value("setup_season_asked", true);
    product_ui_services().firstrun_builder_done_seen();
    general.update_option_value("setup_ask_updates", true);
    // Until the values are saved the marker is the only record of them, so
    // it stays for the next start.
    const bool saved = general.save_config();
    // A failed removal is ignored; the next start would then find the marker and set the same
    // values again.
    if (saved)
        fs::remove(marker, error);
    std::fprintf(stderr, "[settings] set up on a computer: the first-run questions count as answered%s\n",
                 saved ? "" : " (the settings could not be saved: the marker stays for the next start)");
}

void report_unreadable_file() {
    const fs::path folder = app_folder();
    std::error_code error;
    // A missing file returns without a word, as on a first start. A link counts as present even if
    // its target is gone, so that case is reported.
    if (folder.empty() || !fs::exists(fs::symlink_status(folder / "general.json", error)))
        return;
    nlohmann::json parsed;
    // Valid JSON is not enough: a file holding just [] parses but is no object, so it is reported
    // as well.
    if (dideve::read_json_file(folder / "general.json", parsed) && parsed.is_object())
        return;
    std::fprintf(stderr, "[settings] general.json can't be read (damaged, too large or not a file): the "
                         "defaults this time\n");
}

void migrate_launcher_choice(dideve::config::Config& general) {
    const fs::path folder = app_folder();
    if (folder.empty())
        return;
    // No larger than the settings themselves may be: a bigger file was not
    // loaded either.
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(folder / "general.json", dideve::max_json_file_size, bytes) !=
        dideve::FileReadResult::Read)
        return;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The raw text is searched, not parsed. A file that already mentions launcher_at_start is left
    // alone, so a later choice isn't overwritten; the old key counts only as true, with one space
    // after the colon.
    if (text.find("\"launcher_at_start\"") != std::string_view::npos ||
        text.find("\"skip_launcher\": true") == std::string_view::npos)
        return;
    general.update_option_value("launcher_at_start", false);
    general.save_config();
    std::fprintf(stderr, "[settings] an older settings file skipped the launcher: the game starts at once\n");
}

} // namespace quarn::start_fixes
