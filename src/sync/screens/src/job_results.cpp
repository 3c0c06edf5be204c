/*
 * Turns a finished job into what the user sees. job_finished runs on the UI thread and sorts by
 * the job's kind: slot lists, Wi-Fi and pairing jobs are settled there, the rest go to
 * cloud_outcome. That posts a status line or opens the questions, and page_step then moves the
 * page on if the user was still on the working page. Much hangs on `st.page` at that moment,
 * because the user may have left while the job ran. Questions nobody sees are kept in `asked` with
 * `ask_waiting` set.
 */
#include "job_results.hpp"
#include "job_runner.hpp"
#include "pairing.hpp"
#include "questions.hpp"
#include "screens_state.hpp"

#include <setup/firstrun_ui.hpp>
#include <sync/wifi_send.hpp>

#include <divederirid/game_status.hpp>

#include <cstdio>

namespace quarn::sync_screens {

namespace {

using savesync::cloud::Outcome;
using savesync::cloud::Result;

// The `rev` of the last waiting outcome, so that quiet passes report it once. If two quiet looks
// in a row both end as waiting at rev 7, the second says nothing.
uint64_t told_waiting = 0;

bool one_of(Result result, std::initializer_list<Result> results) {
    for (Result candidate : results)
        if (candidate == result)
            return true;
    return false;
}

bool unreached(Result result) { return one_of(result, {Result::offline, Result::busy, Result::failed}); }

// An empty message posts nothing; callers rely on this to stay silent.
void tell(const std::string& message) {
    if (!message.empty())
        post_status("Cloud Sync: " + message);
}

std::string joined_body(const Outcome& outcome) {
    return (outcome.result == Result::pulled ? outcome.message + ". " : std::string()) +
           "From now on your saves go up after each save and come down when Velmor starts.";
}

std::string then_gap(const std::string& message) { return message.empty() ? message : message + "\n\n"; }

// Says how a job went that ends on the cloud page. For kinds other than "switch", only offline,
// waiting and failed pass their message on. A switch that did not go through names the slot still
// in use, and one that pulled adds nothing, because cloud_outcome has already posted its text.
void status_on_cloud_page(const std::string& kind, const Outcome& outcome) {
    const Result result = outcome.result;
    if (result == Result::up_to_date)
        post_status("Cloud Sync: everything matches");
    else if (result == Result::pushed)
        post_status("Cloud Sync: your saves are up to date");
    else if (kind != "switch" || result == Result::waiting)
        tell(one_of(result, {Result::offline, Result::waiting, Result::failed}) ? outcome.message : std::string());
    else if (result != Result::pulled)
        post_status("Cloud Sync: still syncing with " + slot_word(state_quick().slot) +
                    (outcome.message.empty() ? "" : ". " + outcome.message));
}

// The page the user waited on moves on to what the job did.
void page_step(const std::string& kind, const Outcome& outcome) {
    // The order of the branches matters: the unreached cases of a join must come before the
    // general join branch, which says that sync is on. The failure texts have fallbacks, since a
    // busy result can come without a message.
    const Result result = outcome.result;
    const std::string& text = outcome.message;
    const bool join_kind = kind == "join" || kind == "pair-join";
    if (kind == "off") {
        message("Cloud Sync is off",
                then_gap(text) + "Your saves stay on this device. To sync again, turn it on, or join with a number.");
    } else if (kind == "pair-join" && unreached(result)) {
        open_pad();
        // The number was not used up by a visible page, so the reason goes on the pad itself,
        // where the user can try again.
        st.pad_note = text.empty() ? "The game is saving: try again in a moment." : text;
    } else if (kind == "join" && unreached(result)) {
        try_again_with("join", result == Result::offline ? "Can't reach the sync server" : "No saves for that code",
                       text + "\n\nNothing on this device changed.");
    } else if (join_kind) {
        message("Cloud Sync is on", joined_body(outcome));
    } else if (kind == "turn-on" && unreached(result)) {
        message("Cloud Sync is off",
                (text.empty() ? "The game is saving." : text) + "\n\nNothing changed. Try again in a moment.");
    } else if (kind == "turn-on") {
        st.page = cloud_turned_on;
    } else if (kind == "finish" && !asked.pending.code.empty()) {
        // A pending code means these answers belonged to a join, so the result is told as joined
        // or not joined. Without a code, "finish" falls through to the cloud page below.
        if (one_of(result, {Result::up_to_date, Result::pushed, Result::pulled}))
            message("Cloud Sync is on", joined_body(outcome));
        else
            message("Not joined", then_gap(text) + "Nothing on this device changed. Try again.");
    } else {
        st.page = cloud_on;
        status_on_cloud_page(kind, outcome);
    }
}

// Questions nobody is looking at are put aside for Sync Now; a pending
// join or switch is dropped instead, with a word about what stays.
void put_aside(const Outcome& outcome) {
    // Slot 0 marks the questions of a plain pass. Only those replace `asked`; a pending join or
    // switch leaves it as it was.
    if (outcome.pending.slot == 0) {
        asked = outcome;
        ask_waiting = true;
        post_status("Cloud Sync: a save needs your choice. Settings → Saves → Cloud Sync");
    } else if (outcome.pending.switching) {
        post_status("Cloud Sync: still syncing with " + slot_word(state_quick().slot));
    } else {
        post_status("Cloud Sync: not joined. Nothing changed.");
    }
}

void cloud_outcome(const std::string& kind, const Outcome& outcome) {
    const bool quiet = kind == "sync-quiet" || kind == "sync-quiet-look";
    // Read before the switch below, whose cases can change the page.
    const bool waited = st.page == working;
    const std::string& text = outcome.message;
    switch (outcome.result) {
    case Result::offline:
    case Result::failed:
        // Quiet failures are silent; the next look or save tries again.
        if (!quiet && !waited)
            tell(text);
        break;
    case Result::pulled:
        post_status("Cloud Sync: " + text);
        break;
    case Result::ask:
        if (waited) {
            show_questions(outcome);
        } else if (kind == "sync-quiet" || divederirid::is_game_started() || firstrun_ui::shown()) {
            // A push after a save never interrupts. Other passes nobody waited on may open their
            // questions only before the game starts and with no other screen shown.
            put_aside(outcome);
        } else {
            show_questions(outcome);
        }
        // The questions decide the page themselves, so page_step must not run after them.
        return;
    case Result::waiting: {
        const bool restarting = kind == "join" || kind == "finish" || kind == "pair-join" || kind == "switch";
        // The restart page is chosen by the words "starts again" in the message, so that wording
        // and this test must change together.
        if (restarting && text.find("starts again") != std::string::npos) {
            st.page = restart;
            return;
        }
        if (!text.empty() && (!quiet || outcome.rev != told_waiting))
            post_status("Cloud Sync: " + text);
        // Noted after louder passes too, so a quiet one does not repeat what the user has just
        // been told.
        told_waiting = outcome.rev;
        break;
    }
    case Result::cancelled:
        return;
    case Result::off:
        // With sync turned off there is nothing left for the put-aside questions to settle.
        if (kind == "off")
            ask_waiting = false;
        break;
    default:
        break;
    }
    if (waited)
        page_step(kind, outcome);
}

bool cancelled_job() { return job_cancel.load(std::memory_order_acquire) == cancel_asked; }

} // namespace

void job_finished(JobResult result) {
    // Read at the start, because run_job resets the flag for the next job.
    const bool cancelled = cancelled_job();
    const bool waited = st.page == working;
    const std::string& kind = result.kind;
    if (kind == "slots") {
        // A list that arrives after the user left is dropped, so that it does not pull them back
        // to the page.
        if (!cancelled && waited) {
            st.slot_lines = std::move(result.lines);
            st.page = slot_list;
        }
        return;
    }
    if (kind == "wifi-get") {
        if (cancelled || st.page != wifi_working)
            return;
        if (result.outcome.result == Result::failed) {
            try_again_with("wifi", "Couldn't get the saves",
                           result.text +
                               (result.flag ? "\n\nOr type the address the other device shows under its code." : ""),
                           result.flag);
        } else {
            take_plan(std::move(result.plan), from_wifi);
        }
        return;
    }
    if (kind == "wifi-send") {
        if (cancelled) {
            // The job may have started the sending before the cancel was noticed, so it is stopped
            // here as well.
            savesync::wifi::stop_sending();
        } else if (result.outcome.result == Result::failed) {
            message("Can't send your saves", result.text);
        } else if (st.page == wifi_working) {
            st.page = wifi_sending;
            st.note = result.text;
        } else {
            // The user left while the send started: nobody shows its code.
            savesync::wifi::stop_sending();
        }
        return;
    }
    if (kind == "pair-make") {
        if (cancelled || !waited) {
            // An accepted offer that no page will show is withdrawn, not left open.
            if (result.offer.accepted)
                withdraw(result.offer);
            return;
        }
        if (result.offer.accepted) {
            offer_made(result.offer);
            st.page = add_device;
        } else {
            message("Can't add a device now",
                    result.outcome.message + "\n\nOr use Show Full Code and type that code on the other device.");
        }
        return;
    }
    if (cancelled) {
        std::fprintf(stderr, "[cloud] %s: cancelled (%s)\n", kind.c_str(),
                     savesync::cloud::result_name(result.outcome.result));
        // The answers of a cancelled "finish" were not carried out, so the questions wait again.
        if (kind == "finish" && asked.pending.slot == 0)
            ask_waiting = true;
        // A cancelled pass can still have found questions. Those of a plain pass are kept; those
        // of a join or switch go with the cancel.
        if (result.outcome.result == Result::ask && result.outcome.pending.slot == 0) {
            asked = result.outcome;
            ask_waiting = true;
        }
        return;
    }
    cloud_outcome(kind, result.outcome);
}

} // namespace quarn::sync_screens
