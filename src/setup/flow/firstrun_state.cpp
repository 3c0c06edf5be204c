/*
 * Holds the one Module of the setup run and the small helpers around it: step and target names for
 * the log, typed access to the general settings' markers, and the questions asked about the stored
 * ROM. Reads and writes of markers go through has(), so they fall back to a plain default while
 * the settings don't exist. The ROM questions build on two times, the ROM file's last write and
 * the stamp setup_started() keeps, and rom_needed() combines them with the markers and the run's
 * state.
 */
#include "firstrun_state.hpp"

#include <dideve/host_io.hpp>
#include <setup/firstrun_services.hpp>

#include <dideveui/general_tab.hpp>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <filesystem>

namespace quarn::firstrun {

namespace {

// Indexed by the Step value, so the order must match the enum: step 4, rom_bad, gives "rom-bad". A
// step added to the enum needs its name at the same position here.
constexpr const char* step_names[] = {
    "idle",          "where",       "qr",          "rom",           "rom-bad",     "season", "season-download",
    "season-failed", "setup",       "customize",   "updates",       "report-view", "device", "android",
    "iphone",        "sending",     "send-failed", "install-steps", "ps5",         "sent",   "export",
    "export-wait",   "export-done", "leave-game",  "cloud",         "cloud-wait",
};

// Callers test is_created() first, either through has() or as save_general() does.
dideve::config::Config& general() { return dideveui::config::get_general_config(); }

// Before the settings exist (a launcher without them) every marker reads
// unset and nothing is stored.
bool has(const std::string& key) { return dideveui::config::general::is_created() && general().has_option(key); }

std::string date_text(int64_t seconds, const char* format) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local = dideve::host_io::local_time(time);
    char text[64];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

} // namespace

Module& module() {
    // Built on the first call, which the language makes safe even when two threads arrive
    // together.
    static Module instance;
    return instance;
}

const char* step_name(int32_t step) {
    // The bound comes from the table itself, so a step past its end, or a negative one, reads "?"
    // and never indexes outside it.
    if (step < 0 || step >= static_cast<int32_t>(std::size(step_names)))
        return "?";
    return step_names[step];
}

const char* target_name(int32_t target) {
    switch (target) {
    case phone:
        return "device";
    case playstation:
        return "ps5";
    case cartridge:
        return "export";
    default:
        return "computer";
    }
}

void log(const char* format, ...) {
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    // Text longer than the buffer is cut at 1023 characters, not written past it.
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::fprintf(stderr, "[firstrun] %s\n", text);
}

bool flag(const std::string& key) {
    if (!has(key))
        return false;
    const auto value = general().get_option_value(key);
    // A marker that holds another type counts as unset, since std::get alone would throw.
    return std::holds_alternative<bool>(value) && std::get<bool>(value);
}

void set_flag(const std::string& key, bool value) {
    if (!has(key))
        return;
    general().update_option_value(key, value);
    // Flags are saved at once; the text and number setters leave that to the caller, as
    // setup_started() shows.
    save_general();
}

std::string text_option(const std::string& key) {
    if (!has(key))
        return {};
    const auto value = general().get_option_value(key);
    return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string();
}

void set_text_option(const std::string& key, const std::string& value) {
    if (has(key))
        general().update_option_value(key, value);
}

double number_option(const std::string& key) {
    if (!has(key))
        return 0;
    const auto value = general().get_option_value(key);
    return std::holds_alternative<double>(value) ? std::get<double>(value) : 0;
}

void set_number_option(const std::string& key, double value) {
    if (has(key))
        general().update_option_value(key, value);
}

void save_general() {
    if (dideveui::config::general::is_created())
        general().save_config();
}

void set_game(int32_t game) { firstrun_services().set_season_game(game); }

bool original_chosen() { return firstrun_services().season_game() == 1; }

// The first call that finds no stamp writes the current time and saves it, and later calls read
// that back. While the settings don't exist nothing is kept, so each call returns the current
// time.
int64_t setup_started() {
    const std::string stamp = text_option("setup_started");
    if (stamp.empty()) {
        const int64_t now = static_cast<int64_t>(std::time(nullptr));
        set_text_option("setup_started", std::to_string(now));
        save_general();
        return now;
    }
    try {
        return std::stoll(stamp);
    } catch (const std::exception&) {
        // An unreadable stamp becomes 0, which no ordinary file time lies before, so
        // rom_leftover() then says false.
        return 0;
    }
}

int64_t rom_time() {
    // Seconds since 1970, as the state file records them.
    std::error_code error;
    const auto written = std::filesystem::last_write_time(firstrun_services().stored_rom_path(), error);
    if (error)
        return 0;
    // The file clock may count from another epoch than 1970, so the time is converted before its
    // seconds are compared with the setup stamp.
    const auto system_time = std::chrono::file_clock::to_sys(written);
    return std::chrono::duration_cast<std::chrono::seconds>(system_time.time_since_epoch()).count();
}

bool rom_leftover() {
    const int64_t stored = rom_time();
    // With setup begun at 1000, a ROM written at 900 is a leftover and one written at 1000 is not.
    // A time of 0 means no readable file and never counts.
    return stored != 0 && stored < setup_started();
}

bool rom_needed() {
    if (!firstrun_services().rom_valid())
        return true;
    if (std::getenv("QUARN_LEAN") != nullptr || flag("welcomed"))
        return false;
    // A valid ROM from before this setup is still asked about until the run marks it ready.
    return rom_leftover() && !state().rom_ready;
}

std::string rom_state(bool check) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(firstrun_services().stored_rom_path(), error))
        return "none";
    // Without the check only the file's presence is reported and rom_valid() isn't called.
    if (!check)
        return "stored";
    return firstrun_services().rom_valid() ? "valid" : "bad";
}

std::string human_date(int64_t seconds) {
    const std::string day = date_text(seconds, "%d");
    // Going through a number drops the leading zero: "05" becomes 5, giving "Mar 5, 2026".
    return date_text(seconds, "%b ") + std::to_string(std::stoi(day)) + date_text(seconds, ", %Y");
}

void log_state(bool check) {
    const int64_t stored = rom_time();
    log("state welcomed=%d rom=%s romsaved=%s pak=%d season_asked=%d updates_asked=%d builder_done=%d "
        "cloud_asked=%d",
        flag("welcomed"), rom_state(check).c_str(), stored == 0 ? "" : date_text(stored, "%Y-%m-%d").c_str(),
        firstrun_services().season_content(), flag("setup_season_asked"), flag("setup_updates_asked"),
        module().builder_done_at_start, static_cast<int>(number_option("cloud_ask_count")));
}

} // namespace quarn::firstrun
