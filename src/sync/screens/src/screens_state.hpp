// The one record of the Saves screens and the flags the buttons, the file
// dialog and the job thread hand over to the driver. Only the driver, on
// the UI thread, changes `st`; everyone else sets an atomic and `dirty`.
#pragma once

#include <sync/cloud_pass.hpp>
#include <sync/plan.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace quarn::sync_screens {

enum Page : int {
    none = 0,
    hub = 1,
    info = 2,
    import_list = 3,
    question = 4,
    review = 5,
    restart = 6,
    cloud_off = 7,
    working = 8,
    full_code = 9,
    cloud_on = 10,
    turn_off_choice = 11,
    try_again = 12,
    slot_list = 13,
    switch_confirm = 14,
    cloud_turned_on = 15,
    add_device = 16,
    join_pad = 17,
    wifi_menu = 18,
    wifi_sending = 19,
    wifi_working = 20,
};

enum Mode : int { from_file = 0, from_wifi = 1, from_cloud = 2 };

// What a button asks the driver to do at its next tick.
enum Code : int {
    export_file = 1,
    list_files = 2,
    cancel = 3,
    choose_file = 4,
    use_listed = 5,
    keep_mine = 6,
    use_theirs = 7,
    use_these = 8,
    close_to_finish = 9,
    close = 10,
    open_cloud = 11,
    open_wifi = 12,
    turn_on = 13,
    sync_now = 15,
    show_full_code = 16,
    turn_off = 17,
    turn_off_delete = 18,
    turn_off_asked = 19,
    try_again_pressed = 20,
    cloud_back = 21,
    send_saves = 22,
    get_saves = 23,
    stop_sending_pressed = 24,
    type_address = 25,
    list_slots = 26,
    pick_slot = 27,
    switch_to_slot = 28,
    add_device_pressed = 29,
    new_number = 30,
    stop_offer = 31,
    offer_to_full_code = 32,
    join_pressed = 33,
    pad_key_pressed = 34,
    pad_delete = 35,
    pad_clear = 36,
    pad_back = 37,
    join_with_code = 38,
    close_finishing = 39,
    // The review page's settings check, which the driver applies like any
    // other press rather than the thread that delivers it.
    settings_off = 40,
    settings_on = 41,
};

inline constexpr const char* where_it_works = "Mac, Windows, Linux, iPhone and iPad, and Android (not the PS5)";

struct State {
    int page = none;
    std::string title;
    std::string body;
    std::vector<std::string> bundles;
    savesync::Plan plan;
    std::vector<uint64_t> order;
    uint64_t step = 0;
    uint64_t folder = 0;
    bool take_settings = true;
    int mode = from_file;
    // The Cloud Sync questions came up before an upload.
    bool pushing = false;
    // What Try Again reopens: "join" (the sync code keyboard) or "wifi".
    std::string retry;
    bool hint = false;
    std::string note;
    // The Wi-Fi code last typed for Get Saves, for a retry at a typed
    // address.
    std::string wifi_code;
    std::vector<std::string> slot_lines;
    int chosen_slot = 0;
    int back = none;
    // Digits typed on the join pad, and the note under it.
    std::string typed;
    std::string pad_note;
};

extern State st;

extern std::atomic<bool> request;
extern std::atomic<bool> request_cloud;
extern std::atomic<bool> sync_asked;
extern std::atomic<bool> dirty;
extern std::atomic<int> pressed;
extern std::atomic<int> picked;
extern std::atomic<char> pad_key;
extern bool cloud_only;
extern bool ask_waiting;
extern savesync::cloud::Outcome asked;

extern std::mutex file_mutex;
extern std::filesystem::path opened_file;
extern std::atomic<bool> file_waiting;

// Digits typed on a keyboard while the join pad is up, for the driver.
extern std::mutex keys_mutex;
extern std::string keys_typed;

// A button: stores its code, then asks for a rebuild.
void post(int code);
void message(const std::string& title, const std::string& body);
// A failure whose Try Again reopens `retry`'s keyboard: "join" or "wifi".
void try_again_with(const std::string& retry, const std::string& title, const std::string& body, bool hint = false);
void reset();
void post_status(const std::string& text);
savesync::cloud::State state_quick();
// "Slot " and the number.
std::string slot_word(int slot);
// Cloud Sync's own page, on or off as the state file says.
void open_cloud_page();

} // namespace quarn::sync_screens
