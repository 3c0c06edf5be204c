/*
 * Leads the user from a plan to its answers: one question page for each folder in `st.order`, then
 * the review or the end of the import. `take_plan` fills `st`, `next_question` picks the page, and
 * `answer` writes the choice into the plan's folder before moving on. Cloud Sync plans take the
 * same path but bring their own order, and their wording also draws on `asked`, which
 * `show_questions` sets first. Everything here works on `st`, so it belongs on the UI thread.
 */
#include "questions.hpp"
#include "page_builder.hpp"
#include "cloud_jobs.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"

#include <sync/sync_record.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn::sync_screens {

namespace {

bool asked_about(savesync::Verdict verdict) {
    return verdict == savesync::Verdict::older || verdict == savesync::Verdict::conflict;
}

// An unknown time gives no text at all, so the sentence around it still reads well.
std::string saved_at(const std::string& when) { return when.empty() ? "" : ", saved " + when; }

} // namespace

bool any_taken(const savesync::Plan& plan) {
    return std::any_of(plan.folders.begin(), plan.folders.end(), [](const auto& folder) { return folder.take; });
}

// `st.order` holds indexes into `plan.folders`, not folders. Outside Cloud Sync, the verdicts
// same, older, fresh, conflict give the order {1, 3}; with nothing to ask it stays empty and
// `next_question(0)` goes straight to the end.
void take_plan(savesync::Plan plan, int mode, std::vector<uint64_t> order, bool pushing) {
    st.plan = std::move(plan);
    st.mode = mode;
    st.pushing = pushing;
    if (!st.plan.ok) {
        message("Can't import these saves", st.plan.message + "\n\nNothing was changed.");
        return;
    }
    // Each plan starts with its settings accepted and no questions left from the plan before.
    st.take_settings = true;
    st.order.clear();
    if (mode == from_cloud) {
        st.order = std::move(order);
        next_question(0);
        return;
    }
    // The reader preset the answer of new and newer folders; the same
    // needs none.
    for (size_t index = 0; index < st.plan.folders.size(); ++index)
        if (asked_about(st.plan.folders[index].verdict))
            st.order.push_back(index);
    next_question(0);
}

// `index` counts questions, while `st.folder` is the folder it leads to: with the order {1, 3},
// index 1 asks about folder 3, and index 2 is past the end and finishes the questions.
void next_question(uint64_t index) {
    if (index < st.order.size()) {
        st.step = index;
        st.folder = st.order[index];
        st.page = question;
        return;
    }
    if (st.mode == from_cloud) {
        // Keeping all of this device's saves needs no review: the pass
        // finishes with those answers.
        if (any_taken(st.plan))
            st.page = review;
        else
            start_finish();
        return;
    }
    // The review stays up if a folder is taken or the plan carries settings; otherwise there is
    // nothing to apply, and the `reset` below closes the page again.
    st.page = review;
    const auto& folders = st.plan.folders;
    if (any_taken(st.plan) || !st.plan.settings.empty())
        return;
    std::fprintf(stderr, "[sync] import: nothing to change\n");
    // Tells saves that were kept on purpose from saves that were equal all along. It has to be
    // worked out before `reset`, since `folders` refers into `st.plan`.
    const bool differs = std::any_of(folders.begin(), folders.end(),
                                     [](const auto& folder) { return folder.verdict != savesync::Verdict::same; });
    post_status(differs ? "Nothing imported: you kept your saves" : "Your saves already match");
    reset();
}

void answer(bool use_theirs) {
    // A press that arrives after the page has changed is dropped, so it can't answer for another
    // folder.
    if (st.page != question || st.folder >= st.plan.folders.size())
        return;
    savesync::FolderPlan& folder = st.plan.folders[st.folder];
    folder.take = use_theirs;
    std::fprintf(stderr, "[sync] import: %s: %s\n", folder.folder.empty() ? "saves" : folder.folder.c_str(),
                 use_theirs ? "use theirs" : "keep this device's");
    // Goes on from the position in the order, not from the folder's index. This may reset `st`, so
    // `folder` must not be used after it.
    next_question(st.step + 1);
}

// The whole outcome is kept because the question page later reads its `pending` part, which the
// plan doesn't hold; `dirty` then asks for the page to be rebuilt.
void show_questions(const savesync::cloud::Outcome& outcome) {
    asked = outcome;
    ask_waiting = false;
    take_plan(outcome.plan, from_cloud, std::vector<uint64_t>(outcome.questions.begin(), outcome.questions.end()),
              outcome.pushing);
    dirty.store(true, std::memory_order_release);
}

namespace {

// `newer` is worded by direction: when the questions came before an upload, the cloud being ahead
// is put down to a possible restored backup here. Verdicts without a case add no sentence.
std::string cloud_verdict(const savesync::FolderPlan& folder, const std::string& other, int slot) {
    switch (folder.verdict) {
    case savesync::Verdict::fresh:
        return "Only the cloud has saves here: keeping this device's leaves them out of the cloud.";
    case savesync::Verdict::newer:
        return st.pushing ? "The cloud's are newer than this device's (a backup put back here?)."
                          : other + "'s carry on from this device's.";
    case savesync::Verdict::older:
        return "This device's carry on from " + other + "'s: keeping them puts them in " + slot_word(slot) +
               " in place of what it holds.";
    case savesync::Verdict::conflict:
        return "Both changed since they last matched.";
    default:
        return {};
    }
}

// The question of a Cloud Sync pass names the slot and both devices.
void cloud_question(firstrun_ui::Screen& screen, const savesync::FolderPlan& folder) {
    const savesync::cloud::Outcome::Pending& pending = asked.pending;
    const int current = state_quick().slot;
    // A pending slot of 0 names none, so the slot in the state file is used: pending 0 with
    // current 2 speaks of Slot 2.
    const int slot = pending.slot != 0 ? pending.slot : current;
    const std::string other = pending.switching ? slot_word(slot) : "The cloud (" + slot_word(slot) + ")";
    const std::string device = savesync::device_label(env());
    const std::string their_device = st.plan.device.empty() ? "another device" : st.plan.device;
    std::string verdict = cloud_verdict(folder, other, slot);
    if (pending.switching) {
        screen.title = slot_word(slot) + " holds other saves";
        verdict += " Cancel stays on " + slot_word(current) + ".";
    } else if (!pending.code.empty()) {
        // A pending code means this device is joining. The sentence from `cloud_verdict` is
        // replaced here, whereas a slot switch only adds to it.
        screen.title = "This device has saves of its own";
        verdict = "Joining: choose which to keep. Cancel leaves this device as it was, not joined.";
    } else {
        screen.title = st.pushing ? "These saves don't carry on from the cloud's" : "Both devices changed these saves";
    }
    screen.body = folder.label + "\n\nThis device (" + device + saved_at(folder.mine_saved) + "): " + folder.mine +
                  "\n" + other + " (" + their_device + saved_at(folder.theirs_saved) + "): " + folder.theirs + "\n\n" +
                  verdict +
                  " Whichever you don't keep stays in Controller Pak Backups here, or as the cloud's previous copy.";
    screen.actions = {button("Keep This Device's", keep_mine),
                      button(pending.switching ? "Use " + slot_word(slot) + "'s" : "Use the Cloud's", use_theirs),
                      button("Cancel", cancel)};
}

} // namespace

void decide_screen(firstrun_ui::Screen& screen, const std::string& other) {
    // `at` throws on an index outside the plan, so this page must only be built while `st.folder`
    // is one that `next_question` set.
    const savesync::FolderPlan& folder = st.plan.folders.at(st.folder);
    if (st.mode == from_cloud) {
        cloud_question(screen, folder);
        return;
    }
    const bool older = folder.verdict == savesync::Verdict::older;
    // Stops short of the colon so that the older case can put its mark in between: "saved X
    // (older): " against "saved X: ".
    const std::string mine = folder.label + "\n\nThis device" + saved_at(folder.mine_saved) + ": " + folder.mine +
                             "\n" + other + saved_at(folder.theirs_saved);
    if (older) {
        screen.title = "These saves are older";
        screen.body = mine + " (older): " + folder.theirs +
                      "\n\nThis device has saved since. Keep yours, or use the older ones anyway (yours go to "
                      "Controller Pak Backups first).";
    } else {
        screen.title = "Both devices changed these saves";
        screen.body = mine + ": " + folder.theirs +
                      "\n\nPick which to keep. If you use theirs, yours go to Controller Pak Backups first.";
    }
    screen.actions = {button("Keep Mine", keep_mine), button(older ? "Use Theirs Anyway" : "Use Theirs", use_theirs),
                      button("Cancel", cancel)};
}

} // namespace quarn::sync_screens
