/*
 * Writes a sync plan into waiting areas next to the saves and the settings, leaving the live files
 * alone. stage takes the chosen folders first and the settings last, and each step notes its area
 * in one shared list before filling it. When a step fails, dropped clears the areas on that list,
 * so one failing folder takes back the others too. has_staged and folders_with_staging look for
 * such areas afterwards.
 */
#include <sync/folders.hpp>
#include <sync/season_files.hpp>
#include <sync/settings_files.hpp>
#include <sync/staging.hpp>

#include <saves/pak_image.hpp>

#include <cstdio>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

constexpr const char* incoming = "sync_incoming";
const Bytes ready_bytes{'1', '\n'};

// The area is made here and now, so nothing in it was there before and no
// link someone left under its name is followed.
bool make_area(const fs::path& area) {
    std::error_code error;
    return fs::create_directory(area, error) && !error;
}

// A plan is a value the screens hold: only a folder of the known forms,
// their 32 KB pak and season files under their own names are written.
bool sound_folder(const FolderPlan& folder) {
    if (!parse_folder(folder.folder).ok || folder.pak.size() != pakimg::image_size)
        return false;
    for (const auto& [name, bytes] : folder.seasons) {
        const AdvInfo info = adv_info(bytes);
        // The name has to be the one its own bytes give, so a plan can't bring a path of its own
        // into the season folder.
        if (!info.ok || adv_name(info.id, info.gen) != name)
            return false;
    }
    return true;
}

bool stage_folder(const Env& env, const FolderPlan& folder, std::vector<fs::path>& areas) {
    // Checked before anything is deleted, so an unsound plan leaves an earlier staging of this
    // folder in place.
    if (!sound_folder(folder))
        return false;
    const fs::path save_folder = folder_path(env, folder.folder);
    const fs::path area = save_folder / incoming;
    std::error_code error;
    fs::remove_all(area, error);
    // Listed before it is made, so that dropped also reaches an area that was only partly filled.
    areas.push_back(area);
    fs::create_directories(save_folder, error);
    if (!make_area(area) || (!folder.seasons.empty() && !make_area(area / "season")))
        return false;
    for (const auto& [name, bytes] : folder.seasons) {
        if (!write_file(area / "season" / name, bytes))
            return false;
    }
    // The mark goes last, and && skips it when the pak fails: an area gets its mark only after its
    // files.
    return write_file(area / pak_name, folder.pak) && write_file(area / ready_mark, ready_bytes);
}

bool stage_settings(const Env& env, const Plan& plan, std::vector<fs::path>& areas) {
    const fs::path area = incoming_settings(env.config);
    std::error_code error;
    fs::remove_all(area, error);
    areas.push_back(area);
    fs::create_directories(env.config, error);
    const fs::path parent = area.parent_path();
    // The parent may already stand, but only as a real directory: symlink_status doesn't follow a
    // link, and make_area then fails on the taken name.
    if (!fs::is_directory(fs::symlink_status(parent, error)) && !make_area(parent))
        return false;
    if (!make_area(area))
        return false;
    // Only these names are looked up, so other keys in the plan are ignored. A name the plan lacks
    // isn't staged, and settings_file then falls back to the live file.
    for (const char* name : settings_names) {
        const auto found = plan.settings.find(name);
        if (found != plan.settings.end() && !write_file(area / name, text_bytes(found->second)))
            return false;
    }
    return write_file(area / ready_mark, ready_bytes);
}

bool dropped(const std::vector<fs::path>& areas, std::string& error, const char* sentence) {
    for (const fs::path& area : areas) {
        std::error_code ignored;
        fs::remove_all(area, ignored);
    }
    error = sentence;
    std::fprintf(stderr, "[sync] stage failed: %s\n", sentence);
    return false;
}

} // namespace

bool stage(const Env& env, const Plan& plan, bool with_settings, std::string& error) {
    std::vector<fs::path> areas;
    for (const FolderPlan& folder : plan.folders) {
        if (folder.take && !stage_folder(env, folder, areas))
            return dropped(areas, error, "Couldn't write in the saves folder.");
    }
    if (with_settings && !plan.settings.empty() && !stage_settings(env, plan, areas))
        return dropped(areas, error, "Couldn't write in Velmor's folder.");
    return true;
}

// True for whatever bears the name, even a dangling link or an area without its ready mark.
bool has_staged(const fs::path& folder) {
    std::error_code error;
    return fs::exists(fs::symlink_status(folder / incoming, error));
}

std::vector<fs::path> folders_with_staging(const Env& env) {
    std::vector<fs::path> folders;
    for (const std::string& name : pak_folders(env)) {
        if (has_staged(folder_path(env, name)))
            folders.push_back(folder_path(env, name));
    }
    return folders;
}

fs::path folder_dir(const Env& env, const std::string& folder) { return folder_path(env, folder); }

} // namespace quarn::savesync
