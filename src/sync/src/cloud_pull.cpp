/*
 * Brings the cloud's copy of a slot into the local save folders. The copy comes from the stored
 * synced copy or the server, is read into a plan, and is split into folders to take, to hold back
 * and to ask about. Questions end the pass before anything is staged; otherwise the chosen folders
 * are staged and applied one after another. The slot's revision moves on only when that work
 * allows it, and a mix of local and cloud saves is pushed straight back.
 */
#include "cloud_pass_steps.hpp"

#include <sync/bundle.hpp>
#include <sync/fingerprint.hpp>
#include <sync/staging.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn::savesync::cloud {
namespace {

constexpr const char* both_changed = "Both devices changed a save: choose in Settings \u2192 Saves \u2192 Cloud Sync";

// Adds the numbers a caller shows to an outcome that has already been stored and logged; the state
// itself is not touched.
Outcome with_counts(Outcome outcome, int32_t taken, int32_t later, const Plan& plan, uint64_t rev) {
    outcome.taken = taken;
    outcome.later = later;
    outcome.device = plan.device;
    outcome.rev = rev;
    return outcome;
}

} // namespace

// The copy is kept as this device's synced copy only once the reader took
// it, so that a copy the server spoiled leaves nothing behind.
std::optional<CloudCopy> cloud_bundle(Pass& pass, uint64_t rev, std::string& message, Result& result) {
    const int slot = pass.state.slot;
    CloudCopy cloud{synced_copy(pass.env.config, slot, rev), {}};
    // An empty synced copy means there is none to use for this revision, so the sealed blob is
    // fetched and opened; otherwise the network is not needed.
    const bool from_server = cloud.bundle.empty();
    if (from_server) {
        int status = 0;
        const Bytes sealed = fetch(pass.http, pass.server, pass.keys, status);
        if (sealed.empty()) {
            message = "The sync server didn't send the saves (" + std::to_string(status) + ")";
            result = Result::offline;
            return std::nullopt;
        }
        Opened opened = open(pass.keys, sealed);
        if (!opened.ok) {
            std::fprintf(stderr, "[cloud] the cloud copy didn't open: %s\n", opened.error.c_str());
            message = "The saves in the cloud can't be read with this code.";
            result = Result::failed;
            return std::nullopt;
        }
        // A differing revision inside the seal is only logged; the server's number stays the one
        // used for the synced copy and the slot.
        if (opened.rev != rev)
            std::fprintf(stderr, "[cloud] the copy says revision %llu, the server %llu\n",
                         static_cast<unsigned long long>(opened.rev), static_cast<unsigned long long>(rev));
        cloud.bundle = std::move(opened.bundle);
    }
    cloud.plan = read_bundle(pass.env, cloud.bundle);
    if (!cloud.plan.ok) {
        message = cloud.plan.message;
        result = Result::failed;
        return std::nullopt;
    }
    if (from_server)
        keep_synced_copy(pass.env.config, slot, rev, cloud.bundle);
    return cloud;
}

Outcome pull(Pass& pass, uint64_t rev, bool can_ask, bool confirm_all) {
    Result result = Result::failed;
    std::string message;
    std::optional<CloudCopy> cloud = cloud_bundle(pass, rev, message, result);
    if (!cloud)
        return done(pass, result, message);
    Plan& plan = cloud->plan;
    const std::string fingerprint = bundle_fingerprint(cloud->bundle);
    // Without a folder hook, no folder counts as in use.
    const FolderOpen busy = [&pass](const std::string& folder) {
        return pass.hooks.folder_open && pass.hooks.folder_open(folder_dir(pass.env, folder));
    };
    Split split = split_pull(plan, busy, can_ask, confirm_all);
    // The split alone decides what goes in: flags set by the reader are cleared first, because
    // staging and counting go by `take`.
    for (FolderPlan& folder : plan.folders)
        folder.take = false;
    for (size_t index : split.take)
        plan.folders[index].take = true;
    // The plan travels with the questions, its undisputed folders already marked, so that the
    // answers can finish it without reading the bundle again.
    if (!split.ask.empty())
        return ask(std::move(plan), std::move(split.ask), false, rev, fingerprint);
    // Worked out before applying: a held-back conflict, or anything held back while every folder
    // needs confirming, calls for a choice, and waiting for the next start would not settle it.
    const bool held_back_choice =
        std::any_of(split.wait.begin(), split.wait.end(),
                    [&plan](size_t index) { return plan.folders[index].verdict == Verdict::conflict; }) ||
        (!split.wait.empty() && confirm_all);
    Outcome outcome = apply_pull(pass, plan, fingerprint, rev, split.wait.size(), can_ask);
    // The closing step has already stored its state but keeps no error for a waiting result, so
    // the message is put there and the state stored a second time.
    if (held_back_choice && outcome.result == Result::waiting) {
        outcome.message = both_changed;
        pass.state.last_error = both_changed;
        store_state(pass.env.config, pass.state);
    }
    return outcome;
}

Outcome apply_pull(Pass& pass, Plan& plan, const std::string& fingerprint, uint64_t rev, size_t later, bool can_ask) {
    const auto taken = static_cast<int32_t>(
        std::count_if(plan.folders.begin(), plan.folders.end(), [](const FolderPlan& folder) { return folder.take; }));
    int32_t deferred_count = 0;
    // With nothing to take, the cancel check and staging are skipped, and the pass goes on to
    // compare revisions and saves.
    if (taken > 0) {
        if (!committed(pass))
            return cancelled_outcome();
        std::string error;
        if (!stage(pass.env, plan, !plan.settings.empty(), error))
            return done(pass, Result::failed, error);
        record_import(pass.env, plan);
        for (const std::filesystem::path& folder : staged_folders(pass.env, plan)) {
            bool deferred = false;
            std::string problem;
            // A failure leaves the slot's revision as it was, so the state does not claim that
            // this copy arrived; folders applied before it stay applied.
            if (!pass.hooks.apply_now(folder, deferred, problem)) {
                Outcome outcome =
                    done(pass, Result::failed, problem.empty() ? "Some saves couldn't be written." : problem);
                outcome.taken = taken;
                return outcome;
            }
            deferred_count += deferred ? 1 : 0;
        }
    }
    SlotState& slot = pass.state.current();
    slot.last_device = plan.device;
    const std::string name = plan.device.empty() ? "another device" : plan.device;
    const std::string suffix =
        taken > 0 && !plan.settings.empty() ? " (their league settings from the next start)" : "";
    const auto held = static_cast<int32_t>(later);
    // Two kinds of waiting meet here: deferred folders are staged but not yet in, held-back ones
    // were never staged. With 3 taken, 1 of them deferred and 2 held back, the outcome says 3
    // taken and 3 later.
    if (held > 0 || deferred_count > 0) {
        std::string message = "Newer saves from " + name + " come in at the next start";
        if (deferred_count > 0) {
            // Deferred saves are already staged on this device, so the revision counts as
            // received; with held-back folders alone it stays put and they are still to come.
            slot.rev = rev;
            message = "Saves from " + name + " go in when Velmor starts again";
        }
        return with_counts(done(pass, Result::waiting, message), taken, deferred_count + held, plan, rev);
    }
    // Set before the possible push, so that even a push that fails stores the revision these saves
    // were merged from.
    slot.rev = rev;
    const std::string mine = saves_fingerprint(pass.env);
    const std::string here = "Saves from " + name + " are here" + suffix;
    // Equal fingerprints mean the folders now hold just what the cloud holds, so there is nothing
    // to send back.
    if (mine == fingerprint || mine.empty()) {
        slot.fp = fingerprint;
        Outcome outcome = taken > 0 ? done(pass, Result::pulled, here) : done(pass, Result::up_to_date, "");
        return with_counts(std::move(outcome), taken, 0, plan, rev);
    }
    // This device kept some of its own saves: the mix goes up at once, so
    // that the slot ends on a revision that holds it.
    int32_t tries = 1;
    Outcome outcome = push(pass, rev, tries, can_ask);
    // For the user this pass brought saves in, so an upload of the mix is reported as a pull; with
    // nothing taken it stays a push.
    if (outcome.result == Result::pushed && taken > 0) {
        outcome.result = Result::pulled;
        outcome.message = here;
    }
    outcome.taken = taken;
    outcome.device = plan.device;
    return outcome;
}

} // namespace quarn::savesync::cloud
