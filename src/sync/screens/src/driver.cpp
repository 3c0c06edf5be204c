// The one driver of the Saves screens: it runs first in every tick of the
// builder's UI step, takes the requests and the job results, carries out
// the one action a button posted and rebuilds the screen when something
// changed.
#include "cloud_actions.hpp"
#include "job_results.hpp"
#include "job_runner.hpp"
#include "page_builder.hpp"
#include "pairing.hpp"
#include "questions.hpp"
#include "saves_file.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"
#include "wifi_actions.hpp"

#include <sync_screens/save_sync_screens.hpp>

#include <saves/services.hpp>
#include <sync/wifi_send.hpp>

#include <dideveui/file.hpp>
#include <dideveui/prompt_services.hpp>

#include <setup/firstrun_ui.hpp>

#include <cstdio>
#include <cstdlib>

namespace quarn::sync_screens {

namespace {

// A job at quit that has not committed is cancelled; one that has is
// given this long to end before the process goes on quitting.
constexpr std::chrono::milliseconds quit_patience{10000};

bool working_page() { return st.page == working || st.page == wifi_working; }

void collect_job() {
    std::unique_lock lock(job_mutex);
    if (!job_done)
        return;
    job_done = false;
    JobResult result{job_kind, job_outcome, job_plan, job_text, job_flag, job_lines, std::move(job_offer)};
    job_offer = {};
    lock.unlock();
    job_finished(std::move(result));
    dirty.store(true, std::memory_order_release);
}

// Where Cancel on a working page goes back to.
void go_back(int back) {
    switch (back) {
    case cloud_off:
    case cloud_on:
    case slot_list:
        open_cloud_page();
        break;
    case join_pad:
        open_pad();
        break;
    case wifi_menu:
        reset();
        st.page = wifi_menu;
        break;
    default:
        reset();
        break;
    }
}

// Walking away from Cloud Sync's questions says what stays; questions of
// a plain pass wait for Sync Now.
void leave_cloud_questions() {
    if (asked.pending.switching && asked.pending.slot != 0)
        post_status("Still syncing with " + slot_word(state_quick().slot) + ". Nothing changed.");
    else if (asked.pending.slot != 0)
        post_status("Not joined. Nothing on this device changed.");
    else
        ask_waiting = true;
}

void cancel_pressed() {
    if (working_page()) {
        int expected = cancellable;
        if (job_running.load(std::memory_order_acquire) &&
            !job_cancel.compare_exchange_strong(expected, cancel_asked) && expected == committed)
            return;
        std::fprintf(stderr, "[sync] cancelled while working: nothing changed\n");
        go_back(st.back);
        post_status("Cancelled. Nothing changed.");
        return;
    }
    std::fprintf(stderr, "[sync] cancelled\n");
    if (st.mode == from_cloud && (st.page == question || st.page == review))
        leave_cloud_questions();
    reset();
}

void choose_a_file() {
    dideveui::file::open_file_dialog([](bool chosen, const std::filesystem::path& path) {
        if (!chosen)
            return;
        {
            std::lock_guard lock(file_mutex);
            opened_file = path;
        }
        file_waiting.store(true, std::memory_order_release);
        dirty.store(true, std::memory_order_release);
    });
}

void use_listed_file() {
    const int index = picked.load(std::memory_order_acquire);
    if (st.page != import_list || index < 0 || static_cast<size_t>(index) >= st.bundles.size())
        return;
    read_bundle_file(st.bundles[static_cast<size_t>(index)]);
}

// False when the action ends the tick.
bool carry_out(int code) {
    switch (code) {
    case export_file:
        export_saves();
        break;
    case list_files:
        find_bundles();
        break;
    case cancel:
        cancel_pressed();
        break;
    case choose_file:
        choose_a_file();
        break;
    case use_listed:
        use_listed_file();
        break;
    case keep_mine:
    case use_theirs:
        answer(code == use_theirs);
        break;
    case use_these:
        use_these_saves();
        break;
    case close_to_finish:
        firstrun_ui::hide();
        reset();
        savestate_services().restart_fresh();
        return false;
    case close:
    case close_finishing:
        std::fprintf(stderr, "[sync] closed\n");
        reset();
        break;
    case settings_off:
    case settings_on:
        if (st.page == review)
            st.take_settings = code == settings_on;
        break;
    default:
        if (!carry_out_wifi(code))
            carry_out_cloud(code);
        break;
    }
    return true;
}

void take_chosen_file() {
    if (!file_waiting.exchange(false))
        return;
    std::filesystem::path path;
    {
        std::lock_guard lock(file_mutex);
        path = opened_file;
    }
    // A file chosen after the user left the import page is not read.
    if (st.page == import_list)
        read_bundle_file(path);
    dirty.store(true, std::memory_order_release);
}

// Development switch: about 91 ticks after the launcher is up, opens the
// page QUARN_OPEN_SAVES names, once a run.
void open_saves_switch() {
    static bool done = false;
    static int ticks = 0;
    if (done || !launcher_exists())
        return;
    if (ticks++ < 90)
        return;
    done = true;
    const char* value = std::getenv("QUARN_OPEN_SAVES");
    if (value == nullptr)
        return;
    reset();
    const std::string page_name = value;
    if (page_name == "pad") {
        st.page = join_pad;
        st.typed = "48";
    } else if (page_name == "cloud") {
        st.page = cloud_off;
    } else if (page_name == "on") {
        st.page = cloud_on;
    } else {
        st.page = hub;
    }
    dirty.store(true);
}

void open_requests() {
    if (request.exchange(false)) {
        reset();
        st.page = hub;
        cloud_only = false;
        dirty.store(true);
        std::fprintf(stderr, "[sync] opened\n");
    }
    if (request_cloud.exchange(false)) {
        open_cloud_page();
        cloud_only = true;
        dirty.store(true);
        std::fprintf(stderr, "[sync] opened on Cloud Sync (from the multiple-devices question)\n");
    }
}

} // namespace

} // namespace quarn::sync_screens

namespace screens = quarn::sync_screens;

void quarn::save_sync_open() { screens::request.store(true); }

void quarn::save_sync_open_cloud() { screens::request_cloud.store(true); }

bool quarn::save_sync_showing() {
    return screens::st.page != screens::none || screens::request.load() || screens::request_cloud.load();
}

void quarn::save_sync_now() { screens::sync_asked.store(true); }

void quarn::save_sync_open_file(const std::filesystem::path& path) {
    screens::reset();
    screens::read_bundle_file(path);
    screens::dirty.store(true);
}

bool quarn::save_sync_cloud_available() { return !screens::sync_server().empty(); }

bool quarn::save_sync_cloud_on() { return save_sync_cloud_available() && screens::state_quick().on; }

void quarn::save_sync_update() {
    using namespace screens;
    open_saves_switch();
    open_requests();
    collect_job();
    if (!sync_server().empty())
        cloud_background(schedule_clock());
    take_chosen_file();
    sending_countdown();
    if (!carry_out(pressed.exchange(0)))
        return;
    feed_typed_keys();
    watch_live_offer();
    if (dideveui::is_keyboard_open())
        return;
    if (dirty.exchange(false))
        show();
}

void quarn::save_sync_shutdown() {
    if (!screens::stop_jobs(screens::quit_patience))
        std::fprintf(stderr, "[sync] a job was still running at quit\n");
    // After the jobs, so that a send being started is stopped too.
    quarn::savesync::wifi::stop_sending();
}
