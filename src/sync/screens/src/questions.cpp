#include "questions.hpp"
#include "page_builder.hpp"
#include "screens_state.hpp"

#include <algorithm>
#include <cstdio>

namespace quarn::sync_screens {

namespace {

bool asked_about(savesync::Verdict verdict) {
    return verdict == savesync::Verdict::older || verdict == savesync::Verdict::conflict;
}

std::string saved_at(const std::string& when) { return when.empty() ? "" : ", saved " + when; }

} // namespace

bool any_taken(const savesync::Plan& plan) {
    return std::any_of(plan.folders.begin(), plan.folders.end(), [](const auto& folder) { return folder.take; });
}

void take_plan(savesync::Plan plan, int mode) {
    st.plan = std::move(plan);
    st.mode = mode;
    if (!st.plan.ok) {
        message("Can't import these saves", st.plan.message + "\n\nNothing was changed.");
        return;
    }
    st.take_settings = true;
    st.order.clear();
    // The reader preset the answer of new and newer folders; the same
    // needs none.
    for (size_t index = 0; index < st.plan.folders.size(); ++index)
        if (asked_about(st.plan.folders[index].verdict))
            st.order.push_back(index);
    next_question(0);
}

void next_question(uint64_t index) {
    if (index < st.order.size()) {
        st.step = index;
        st.folder = st.order[index];
        st.page = question;
        return;
    }
    st.page = review;
    const auto& folders = st.plan.folders;
    if (any_taken(st.plan) || !st.plan.settings.empty())
        return;
    std::fprintf(stderr, "[sync] import: nothing to change\n");
    const bool differs = std::any_of(folders.begin(), folders.end(),
                                     [](const auto& folder) { return folder.verdict != savesync::Verdict::same; });
    post_status(differs ? "Nothing imported: you kept your saves" : "Your saves already match");
    reset();
}

void answer(bool use_theirs) {
    if (st.page != question || st.folder >= st.plan.folders.size())
        return;
    savesync::FolderPlan& folder = st.plan.folders[st.folder];
    folder.take = use_theirs;
    std::fprintf(stderr, "[sync] import: %s: %s\n", folder.folder.empty() ? "saves" : folder.folder.c_str(),
                 use_theirs ? "use theirs" : "keep this device's");
    next_question(st.step + 1);
}

void decide_screen(firstrun_ui::Screen& screen, const std::string& other) {
    const savesync::FolderPlan& folder = st.plan.folders.at(st.folder);
    const bool older = folder.verdict == savesync::Verdict::older;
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
