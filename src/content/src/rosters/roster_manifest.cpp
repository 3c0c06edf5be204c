/*
 * Turns an untrusted manifest into two answers: the file names a check should fetch, and a newer
 * app build to announce. A file is listed only when its name passes the allow-list, its target
 * accepts this build and platform, and its entry or copy on disk differs from last time. These
 * functions keep no state and write nothing; the caller supplies the previous entries and the
 * folder.
 */
#include "roster_manifest.hpp"

#include "json_fields.hpp"

#include <quarn/platform.hpp>
#include <velmor/build_info.hpp>

#include <algorithm>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// No slash or backslash passes, so a lineup name can't reach into a subfolder.
bool plain_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

// Absent, or a list that names this platform.
bool for_this_platform(const nlohmann::json& object) {
    const nlohmann::json* platforms = json_fields::member(object, "platforms");
    if (platforms == nullptr || !platforms->is_array())
        return true;
    return std::any_of(platforms->begin(), platforms->end(),
                       [](const nlohmann::json& word) { return word.is_string() && word == platform_word(); });
}

// Restrictions are opt-in: a file with no entry under "targets" goes to every build.
bool this_build_takes(const nlohmann::json& manifest, const std::string& name) {
    const nlohmann::json* targets = json_fields::object_member(manifest, "targets");
    const nlohmann::json* target = targets != nullptr ? json_fields::object_member(*targets, name) : nullptr;
    if (target == nullptr)
        return true;
    const nlohmann::json* min_build = json_fields::member(*target, "min_build");
    int64_t build = 0;
    // A "min_build" that doesn't read as an integer is ignored rather than refusing the file.
    if (min_build != nullptr && json_fields::to_integer(*min_build, build) && build > velmor::build::number)
        return false;
    return for_this_platform(*target);
}

bool unchanged(const nlohmann::json& previous_files, const std::string& name, const nlohmann::json& entry,
               const fs::path& folder) {
    const nlohmann::json* previous = json_fields::member(previous_files, name);
    std::error_code error;
    // The whole entry is compared, so a change to any field fetches the file again. An error while
    // looking for the file counts as missing.
    return previous != nullptr && *previous == entry && fs::exists(folder / name, error);
}

} // namespace

bool allowed_roster_name(std::string_view name) {
    if (name == "players.json")
        return true;
    if (!name.starts_with("lineups/"))
        return false;
    const std::string_view file = name.substr(std::string_view("lineups/").size());
    // The size test refuses a bare "lineups/.json", whose file part is exactly the five characters
    // of the suffix.
    return file.size() > std::string_view(".json").size() && file.ends_with(".json") &&
           file.find("..") == std::string_view::npos && std::all_of(file.begin(), file.end(), plain_character);
}

std::vector<std::string> files_to_fetch(const nlohmann::json& manifest, const nlohmann::json& previous_files,
                                        const fs::path& folder) {
    std::vector<std::string> names;
    const nlohmann::json* files = json_fields::object_member(manifest, "files");
    if (files == nullptr)
        return names;
    for (const auto& [name, entry] : files->items()) {
        if (allowed_roster_name(name) && this_build_takes(manifest, name) &&
            !unchanged(previous_files, name, entry, folder))
            names.push_back(name);
    }
    return names;
}

int64_t announced_build(const nlohmann::json& manifest) {
    const nlohmann::json* app = json_fields::object_member(manifest, "app");
    const nlohmann::json* build = app != nullptr ? json_fields::member(*app, "build") : nullptr;
    int64_t number = 0;
    // Equal builds announce nothing: only a strictly greater number passes.
    if (build == nullptr || !json_fields::to_integer(*build, number) || number <= velmor::build::number)
        return 0;
    return for_this_platform(*app) ? number : 0;
}

} // namespace quarn
