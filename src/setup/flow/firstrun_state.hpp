// The setup run's state: its steps and their names, the State record of
// one run, and the module's variables that handlers, workers and the UI
// tick share.
#pragma once

#include <setup/firstrun_ui.hpp>
#include <velmor/build_info.hpp>

#include <atomic>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace quarn::firstrun {

enum Step : int32_t {
    idle = 0,
    where = 1,
    qr = 2,
    rom = 3,
    rom_bad = 4,
    season = 5,
    season_download = 6,
    season_failed = 7,
    setup = 8,
    customize = 9,
    updates = 10,
    report_view = 11,
    device = 12,
    android = 13,
    iphone = 14,
    sending = 15,
    send_failed = 16,
    install_steps = 17,
    ps5 = 18,
    sent = 19,
    export_rom = 20,
    export_wait = 21,
    export_done = 22,
    leave_game = 23,
    cloud = 24,
    cloud_wait = 25,
};

const char* step_name(int32_t step);

// Where the game is put.
enum Target : int32_t { computer = 0, phone = 1, playstation = 2, cartridge = 3 };
const char* target_name(int32_t target);

// How the game goes to a phone or handheld.
enum DeviceKind : int32_t { android_usb = 1, android_file = 2, iphone_file = 3, iphone_kit = 4 };

struct State {
    int32_t step = idle;
    std::vector<int32_t> history;
    bool builder = false;
    int32_t target = computer;
    bool questions_on_phone = false;
    int32_t device_kind = 0;
    bool customize = false;
    int32_t season_choice = -1;
    int32_t rom_rejections = 0;
    std::string rom_message;
    bool rom_ready = false;
    bool rom_seen = false;
    bool season_seen = false;
    bool updates_seen = false;
    bool cloud_seen = false;
    bool pending_only = false;
    bool live_rosters = true;
    bool crash_reports = false;
    bool updates_loaded = false;
    std::string address;
    bool beta = false;
    std::string send_message;
    std::string send_progress;
    std::string send_problem;
    bool replace_installed = false;
    bool season_offline = false;
    std::string export_path;
    std::string export_detail;
    bool export_ok = false;
    bool export_no_game = false;
};

// `pending`: what the next rebuild does with the run.
enum Pending : int32_t { pending_none = 0, pending_leave = 1, pending_finish = 2 };

enum class RowScreen { none, asked, shown };

struct Module {
    State state;
    std::string pending_target;
    std::atomic<int32_t> pending{pending_none};
    std::atomic<bool> dirty{false};
    bool abandoned = false;
    bool autostarted = false;
    bool builder_done_at_start = false;
    uint32_t launcher_ready_at = 0;
    std::string last_decision;
    int32_t cloud_moment_cached = -1;
    bool cloud_moment_welcomed = false;

    // Results handed over by handlers and workers, taken once per tick; their
    // texts under the mutex.
    std::mutex mutex;
    std::atomic<int32_t> settings_request{0};
    std::atomic<bool> leave_requested{false};
    std::atomic<int32_t> rom_pick{0};
    int32_t rom_pick_kind = 0;
    std::string rom_pick_message;
    std::atomic<int32_t> download_result{0};
    std::string download_message;
    uint32_t download_started = 0;
    std::atomic<int32_t> export_result{0};
    uint32_t watchdog_fires = 0;
    uint32_t watchdog_next = 0;
    uint32_t progress_checked = 0;
    bool cloud_screen_seen_open = false;
    bool settings_seen_open = false;
    // The screen a Settings row asked for, from the row's press until the
    // Settings are back, and the tab of that row.
    RowScreen row_screen = RowScreen::none;
    std::string row_screen_tab;
};

Module& module();
inline State& state() { return module().state; }

inline constexpr const char* app_version = velmor::build::version;

// "[firstrun] " and the text on standard error.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The general settings' markers.
bool flag(const std::string& key);
void set_flag(const std::string& key, bool value);
std::string text_option(const std::string& key);
void set_text_option(const std::string& key, const std::string& value);
double number_option(const std::string& key);
void set_number_option(const std::string& key, double value);
void save_general();

void set_game(int32_t game);
bool original_chosen();

// Seconds since the epoch when this install's setup first began.
int64_t setup_started();
// The stored ROM's last write, 0 when it cannot be read.
int64_t rom_time();
bool rom_leftover();
bool rom_needed();
// "none", "stored", "valid" or "bad".
std::string rom_state(bool check);
// "Mar 5, 2026".
std::string human_date(int64_t seconds);
void log_state(bool check);

} // namespace quarn::firstrun
