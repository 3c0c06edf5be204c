/*
 * Makes the decisions of a sync pass from values alone, without touching files or the network.
 * Revisions and a fingerprint give the direction, and the verdicts of a plan then sort its folders
 * by index, so the lists hold only for that same plan.
 */
#include <sync/cloud_state.hpp>

namespace quarn::savesync::cloud {

Step next_step(uint64_t server_rev, const SlotState& slot, const std::string& fingerprint) {
    // Nobody has changed the server since the last sync, so only this device can have news. At
    // revision 5 on both sides, a fingerprint that differs from slot.fp gives a push; an empty one
    // means no saves and gives none.
    if (server_rev == slot.rev)
        return fingerprint.empty() || fingerprint == slot.fp ? Step::none : Step::push;
    // Any other revision leads to a pull, even one lower than the recorded one.
    if (server_rev != 0)
        return Step::pull;
    return fingerprint.empty() ? Step::none : Step::push;
}

// After a switch of slot (`confirm_all`) even a one-sided difference is a
// question; a question waits when nobody can be asked now.
Split split_pull(const Plan& plan, const FolderOpen& open, bool can_ask, bool confirm_all) {
    Split split;
    // One name for the chosen list, so that the cases below needn't ask can_ask again.
    std::vector<size_t>& questions = can_ask ? split.ask : split.wait;
    for (size_t index = 0; index < plan.folders.size(); ++index) {
        const FolderPlan& folder = plan.folders[index];
        const bool busy = open && open(folder.folder);
        switch (folder.verdict) {
        case Verdict::fresh:
            (busy ? split.wait : split.take).push_back(index);
            break;
        // With confirm_all the question comes before the busy check, so an open folder is asked
        // about too.
        case Verdict::newer:
            (confirm_all ? questions : busy ? split.wait : split.take).push_back(index);
            break;
        case Verdict::older:
            (confirm_all ? questions : split.keep).push_back(index);
            break;
        case Verdict::conflict:
            questions.push_back(index);
            break;
        case Verdict::same:
            break;
        }
    }
    return split;
}

std::vector<size_t> push_guard(const Plan& plan, bool with_older) {
    std::vector<size_t> guarded;
    for (size_t index = 0; index < plan.folders.size(); ++index) {
        const Verdict verdict = plan.folders[index].verdict;
        // These are verdicts where the other side has something a push could overwrite; older
        // counts only when the caller wants it.
        if (verdict == Verdict::fresh || verdict == Verdict::newer || verdict == Verdict::conflict ||
            (with_older && verdict == Verdict::older))
            guarded.push_back(index);
    }
    return guarded;
}

const char* result_name(Result result) {
    // The names are looked up by the number of the Result, so they must stay in the order of its
    // enumerators.
    static constexpr const char* names[] = {"off", "offline", "up to date", "pushed", "pulled",
                                            "ask", "waiting", "busy",       "failed", "cancelled"};
    const auto index = static_cast<size_t>(result);
    return index < std::size(names) ? names[index] : "?";
}

} // namespace quarn::savesync::cloud
