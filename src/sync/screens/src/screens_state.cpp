/*
 * Holds the screens' shared record and flags, with small helpers that set `st` to a given page or
 * hand a press to the driver.
 */
#include "screens_state.hpp"

#include <saves/services.hpp>

#include <dideve/config_path.hpp>

namespace quarn::sync_screens {

State st;

std::atomic<bool> request{false};
std::atomic<bool> request_cloud{false};
std::atomic<bool> sync_asked{false};
std::atomic<bool> dirty{false};
std::atomic<int> pressed{0};
std::atomic<int> picked{0};
std::atomic<char> pad_key{0};
bool cloud_only = false;
bool ask_waiting = false;
savesync::cloud::Outcome asked;

std::mutex file_mutex;
std::filesystem::path opened_file;
std::atomic<bool> file_waiting{false};

std::mutex keys_mutex;
std::string keys_typed;

// The code is stored before `dirty`, so a driver that sees the flag finds the code with it. There
// is one place for it: a second press before the driver looks replaces the first.
void post(int code) {
    pressed.store(code, std::memory_order_release);
    dirty.store(true, std::memory_order_release);
}

void message(const std::string& title, const std::string& body) {
    st.page = info;
    st.title = title;
    st.body = body;
}

void try_again_with(const std::string& retry, const std::string& title, const std::string& body, bool hint) {
    st.page = try_again;
    st.retry = retry;
    st.hint = hint;
    st.title = title;
    st.body = body;
}

// Puts the page back to `none` and forgets the plan and the answers; the flags and `asked` live
// outside `st` and stay as they are.
void reset() { st = State{}; }

void post_status(const std::string& text) { savestate_services().post_status(text); }

savesync::cloud::State state_quick() { return savesync::cloud::load_state(dideve::get_config_path(), nullptr); }

std::string slot_word(int slot) { return "Slot " + std::to_string(slot); }

void open_cloud_page() {
    // Comes first, since it would otherwise wipe out the page chosen next.
    reset();
    st.page = state_quick().on ? cloud_on : cloud_off;
}

} // namespace quarn::sync_screens
