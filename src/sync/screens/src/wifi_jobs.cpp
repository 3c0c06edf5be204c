/*
 * Runs the two Wi-Fi transfers as background jobs and opens the keyboards that feed them. A job
 * does its slow work first and then leaves its result in the shared job fields under `job_mutex`.
 * The code of a get that has started is kept in `st.wifi_code`, so that a later try at a typed
 * address can use it again.
 */
#include "wifi_jobs.hpp"
#include "job_runner.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"

#include <sync/bundle.hpp>
#include <sync/wifi_code.hpp>
#include <sync/wifi_receive.hpp>
#include <sync/wifi_send.hpp>

#include <quarn/platform.hpp>

#include <dideveui/prompt_services.hpp>

namespace quarn::sync_screens {

namespace {

using savesync::cloud::Outcome;
using savesync::cloud::Result;

Outcome result_of(Result result) {
    Outcome outcome;
    outcome.result = result;
    return outcome;
}

void send_job() {
    const savesync::ExportResult made = savesync::make_bundle(env());
    std::string code;
    std::string error;
    if (made.ok)
        savesync::wifi::start_sending(made.bytes, net::local_address(), code, error);
    else
        error = made.message.empty() ? "Couldn't gather your saves." : made.message;
    // Taken only after the bundle is made and sending has begun, so that readers of the job fields
    // aren't held up meanwhile.
    std::lock_guard lock(job_mutex);
    // An empty code is the mark of failure: `job_text` then carries the error, otherwise the code
    // to show.
    job_text = code.empty() ? error : code;
    job_outcome = result_of(code.empty() ? Result::failed : Result::up_to_date);
}

void get_job(const std::string& code, const std::string& address) {
    const savesync::wifi::Got got =
        address.empty() ? savesync::wifi::fetch(code, net::local_address()) : savesync::wifi::fetch_at(code, address);
    savesync::Plan plan;
    // Without a bundle the plan stays as constructed, and the result is `failed`.
    if (got.ok)
        plan = savesync::read_bundle(env(), got.bundle);
    std::lock_guard lock(job_mutex);
    job_outcome = result_of(got.ok ? Result::pulled : Result::failed);
    job_text = got.error;
    job_flag = got.ask_address;
    job_plan = std::move(plan);
}

} // namespace

void start_wifi_send() { start_job("wifi-send", "Getting your saves ready…", wifi_menu, send_job, wifi_working); }

void start_wifi_get(const std::string& code, const std::string& address) {
    // The lambda copies both strings, because the job can outlive the caller's references. The
    // code is stored only if the job really started.
    if (start_job(
            "wifi-get", "Getting the saves…", wifi_menu, [code, address] { get_job(code, address); }, wifi_working))
        st.wifi_code = code;
}

void open_wifi_keyboard() {
    // 14 characters fit the 12 of the code and the two dashes of ABCD-EFGH-JKMN.
    dideveui::open_keyboard("The code on the other device (12 letters and numbers)", "", 14, true,
                            [](const std::string& text) {
                                savesync::wifi::Code code;
                                // Only checks the text; the job gets it as typed.
                                if (savesync::wifi::parse_code(text, code)) {
                                    start_wifi_get(text, "");
                                } else {
                                    try_again_with("wifi", "That isn't the code",
                                                   "The code has 12 letters and numbers, like ABCD-EFGH-JKMN. It's "
                                                   "on the other device's Send My Saves screen.");
                                }
                                dirty.store(true, std::memory_order_release);
                            });
}

void open_address_keyboard() {
    // 15 characters are enough for the longest dotted IPv4 address, 255.255.255.255.
    dideveui::open_keyboard("The other device's address (under its code)", "", 15, false, [](const std::string& text) {
        // An address of nothing but spaces trims to empty, which makes `get_job` search by the
        // code again.
        start_wifi_get(st.wifi_code, trimmed(text));
        dirty.store(true, std::memory_order_release);
    });
}

} // namespace quarn::sync_screens
