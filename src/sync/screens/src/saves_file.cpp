/*
 * Moves saves out to a bundle file and back in. An import starts from the list or a given path, is
 * read into a plan and handed to `take_plan`, and comes back through `use_these_saves` once the
 * review is confirmed. `do_import` then stages the plan, records it and applies each staged
 * folder, in that order. Cloud Sync plans share the review page but leave for `start_finish`
 * instead of being staged here.
 */
#include "saves_file.hpp"
#include "cloud_jobs.hpp"
#include "questions.hpp"
#include "saves_file_read.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"

#include <sync/bundle.hpp>
#include <sync/fingerprint.hpp>
#include <sync/staging.hpp>

#include <saves/paks.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

namespace fs = std::filesystem;

namespace quarn::sync_screens {

namespace {

std::string counted(int32_t count, const char* one, const char* many) {
    return std::to_string(count) + (count == 1 ? one : many);
}

// With 2 paks and 1 season file the text opens "2 Controller Paks and 1 season file in" and the
// name; without season files that part is left out.
std::string exported_body(const savesync::ExportResult& result, const std::string& name) {
    std::string body = counted(result.paks, " Controller Pak", " Controller Paks");
    if (result.seasons >= 1)
        body += " and " + counted(result.seasons, " season file", " season files");
    body += " in " + name + ".\n\n";
    body += "It's in Velmor's folder, in exports (the Files app on an iPhone, a file manager on Android).";
    body += std::string(" Copy it to your other device and choose Import Save File there (") + where_it_works +
            "). Save states stay on each device. None of this reaches a ROM made with Export ROM or a real N64's "
            "Controller Pak.";
    return body;
}

void do_import() {
    // The answers belong to a Cloud Sync pass, which they finish.
    if (st.mode == from_cloud) {
        start_finish();
        return;
    }
    std::string error;
    // Staging comes before the record and the applying, so a failure here can still say that
    // nothing was changed.
    if (!savesync::stage(env(), st.plan, st.take_settings, error)) {
        message("Couldn't import", error + "\n\nNothing was changed.");
        return;
    }
    const savesync::Env environment = env();
    savesync::record_import(environment, st.plan);
    const std::vector<fs::path> staged = savesync::staged_folders(environment, st.plan);
    std::fprintf(stderr, "[sync] import: staged %zu folder(s)\n", staged.size());
    // Accepted settings need a restart by themselves; a folder that reports `deferred` below asks
    // for one too.
    bool restart_needed = !st.plan.settings.empty() && st.take_settings;
    error.clear();
    // One folder's failure doesn't hold back the others. If several fail, the last one's sentence
    // is shown.
    for (const fs::path& folder : staged) {
        bool deferred = false;
        std::string failure;
        if (!pak_sync_apply(folder, deferred, failure))
            error = failure;
        restart_needed = restart_needed || deferred;
    }
    // Checked before the restart page, so a failure is told even when a restart is needed as well.
    if (!error.empty()) {
        message("Not all of it went in", error + "\n\nVelmor tries again the next time it starts. Your saves from "
                                                 "before are in Controller Pak Backups.");
        return;
    }
    if (restart_needed) {
        st.page = restart;
        return;
    }
    post_status("Saves imported");
    reset();
}

} // namespace

void export_saves() {
    // While the game is writing its paks, no bundle is made and the page stays as it is, ready for
    // another try.
    if (pak_busy()) {
        post_status("The game is saving: try Export again in a moment");
        return;
    }
    const savesync::ExportResult result = savesync::make_bundle(env());
    if (!result.ok) {
        post_status(result.message.empty() ? "Couldn't export your saves" : result.message);
        reset();
        return;
    }
    const std::string name = savesync::bundle_file_name(static_cast<int64_t>(std::time(nullptr)));
    const fs::path target = export_folder() / name;
    if (!savesync::write_file(target, result.bytes)) {
        std::fprintf(stderr, "[sync] export: couldn't write %s\n", utf8(target).c_str());
        message("Couldn't export", "Your saves couldn't be written in " + utf8(export_folder()) + ".");
        return;
    }
    std::fprintf(stderr, "[sync] exported to %s\n", utf8(target).c_str());
    message("Saves exported", exported_body(result, name));
}

void find_bundles() {
    // Capitals in the extension are another extension, as on the devices
    // that write these files.
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code error;
    // With the error code, a missing or unreadable folder doesn't throw: the loop ends and the
    // list shows what was found so far, perhaps nothing.
    for (fs::directory_iterator entry(export_folder(), error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (entry->path().extension() != ".qzsave" || !entry->is_regular_file(ignored))
            continue;
        // A file whose time can't be read is left out, as it has no place in the sorting; the rest
        // of the listing goes on.
        const fs::file_time_type written = entry->last_write_time(ignored);
        if (!ignored)
            found.emplace_back(written, entry->path().string());
    }
    // Newest first; the times are dropped after this, and `st.bundles` keeps only the paths in
    // this order.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    st.bundles.clear();
    for (auto& [written, path] : found)
        st.bundles.push_back(std::move(path));
    std::fprintf(stderr, "[sync] import list: %zu file(s)\n", st.bundles.size());
    st.page = import_list;
}

void read_bundle_file(const fs::path& path) {
    savesync::Bytes bytes;
    std::string error;
    const bool read = read_saves_file(path, bytes, error);
    std::fprintf(stderr, "[sync] import: reading %s (%zu bytes)\n", utf8(path.filename()).c_str(), bytes.size());
    savesync::Plan plan;
    if (read) {
        plan = savesync::read_bundle(env(), bytes);
    } else {
        // A file that couldn't be read becomes a failed plan, so `take_plan` shows its sentence
        // the same way as that of a bad bundle.
        plan.ok = false;
        plan.message = error;
    }
    take_plan(std::move(plan), from_file);
}

void use_these_saves() {
    if (st.page != review)
        return;
    // A Cloud Sync pass goes on even with nothing taken, because its answers still have to be
    // finished. A file that brings only settings, with those switched off, ends below without
    // staging.
    if (any_taken(st.plan) || st.mode == from_cloud || (!st.plan.settings.empty() && st.take_settings)) {
        do_import();
        return;
    }
    post_status("Your saves already match");
    reset();
}

} // namespace quarn::sync_screens
