/*
 * Uploads this device's saves as the slot's next revision. When the cloud already holds a copy,
 * that copy is read first, and folders which don't follow from it lead to a question or a waiting
 * message. The upload itself names the revision it builds on; if the server has moved on, the pass
 * reads the new revision and pulls or pushes again.
 */
#include "cloud_pass_steps.hpp"

#include <sync/bundle.hpp>
#include <sync/fingerprint.hpp>

namespace quarn::savesync::cloud {
namespace {

constexpr const char* too_big = "Your saves are too big for Cloud Sync (over 1 MB).";

// Another device stored first: the pass goes on from the server's new
// revision, once; a second lost race ends it.
Outcome after_lost_race(Pass& pass, int32_t& tries, bool can_ask) {
    // The counter is shared by reference: starting at 1, the first loss lowers it to 0 and goes
    // on, and the next loss with the same counter stops here.
    if (tries-- <= 0)
        return done(pass, Result::offline, "Another device is syncing: trying again soon");
    const Head cloud = head(pass.http, pass.server, pass.keys);
    if (!cloud.ok)
        return done(pass, Result::offline, "The sync server can't be reached");
    // Revision 0 means the server holds nothing to pull, so the upload starts over as revision 1.
    if (cloud.rev != 0)
        return pull(pass, cloud.rev, can_ask, false);
    return push(pass, 0, tries, can_ask);
}

} // namespace

Outcome guarded_push(Pass& pass, uint64_t rev, bool can_ask, bool confirm_all) {
    int32_t tries = 1;
    // With no cloud copy there is nothing to overwrite, and the guard and its download are
    // skipped.
    if (rev == 0)
        return push(pass, rev, tries, can_ask);
    Result result = Result::failed;
    std::string message;
    std::optional<CloudCopy> cloud = cloud_bundle(pass, rev, message, result);
    if (!cloud)
        return done(pass, result, message);
    std::vector<size_t> guarded = push_guard(cloud->plan, confirm_all);
    if (guarded.empty())
        return push(pass, rev, tries, can_ask);
    // No folder is chosen in advance; the answers decide.
    for (FolderPlan& folder : cloud->plan.folders)
        folder.take = false;
    if (can_ask)
        return ask(std::move(cloud->plan), std::move(guarded), true, rev, bundle_fingerprint(cloud->bundle));
    const std::string waiting = "This device's saves don't carry on from Slot " + std::to_string(pass.state.slot) +
                                "'s: choose in Settings \u2192 Saves \u2192 Cloud Sync";
    Outcome outcome = done(pass, Result::waiting, waiting);
    // A waiting result does not keep its message as the last error, so it is set here and stored
    // again.
    pass.state.last_error = waiting;
    store_state(pass.env.config, pass.state);
    return outcome;
}

// A bundle that could not be made is a failure with the builder's sentence;
// only a device without saves has nothing to upload.
Outcome push(Pass& pass, uint64_t rev, int32_t& tries, bool can_ask) {
    // Asked again although the pass began with the same check, since network calls and questions
    // may have taken a while.
    if (pass.hooks.busy && pass.hooks.busy())
        return done(pass, Result::busy, "");
    const ExportResult made = make_bundle(pass.env);
    if (!made.ok)
        return made.paks == 0 ? done(pass, Result::up_to_date, "") : done(pass, Result::failed, made.message);
    // Sealing adds a 12-byte header, a 24-byte nonce and a 16-byte tag, 52 bytes in all; that room
    // is set aside so the sealed blob still fits the limit that downloads are held to.
    if (made.bytes.size() > blob_limit - seal_overhead)
        return done(pass, Result::failed, too_big);
    if (!committed(pass))
        return cancelled_outcome();
    // Building on revision 7, this sends if_match=7 with 8 sealed into the blob, so the stored
    // copy carries its own number.
    const int status = put(pass.http, pass.server, pass.keys, rev, seal(pass.keys, rev + 1, made.bytes));
    switch (status) {
    case 0:
        return done(pass, Result::offline, "The sync server can't be reached");
    case 200:
    case 201: {
        SlotState& slot = pass.state.current();
        slot.rev = rev + 1;
        // Taken from the bytes that were sent, not from the folders, so a save written during the
        // upload shows up as a change in the next pass.
        slot.fp = bundle_fingerprint(made.bytes);
        keep_synced_copy(pass.env.config, pass.state.slot, rev + 1, made.bytes);
        return done(pass, Result::pushed, "");
    }
    case 403:
        return done(pass, Result::failed,
                    "The sync server turned this code's saves down. Turn Cloud Sync off and on again.");
    case 412:
        return after_lost_race(pass, tries, can_ask);
    case 413:
        return done(pass, Result::failed, too_big);
    case 429:
        return done(pass, Result::offline, "Lots of saves this hour: Cloud Sync sends yours a bit later");
    default:
        return done(pass, Result::offline, "The sync server answered " + std::to_string(status));
    }
}

} // namespace quarn::savesync::cloud
