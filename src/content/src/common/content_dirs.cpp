/*
 * Answers which folders content is read from: the program's own folder first and, when an
 * installed season pack has passed its checks, that pack's folder after it. The first question
 * about this state reads and checks the pack's manifest, and later ones use the cached result
 * until content_dirs_refresh drops it. One mutex guards the cache: each function that asks
 * known_roots takes it first.
 */
#include <content/content_dirs.hpp>

#include "json_fields.hpp"
#include "pak_files.hpp"

#include <velmor/build_info.hpp>

#include <content/season_pak.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/file.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// Once `known` is set, `version` and `manifest` mean something only while `installed` is true.
// `bundled` stands apart from them and says whether the program's own folder carries the season.
struct Roots {
    std::mutex mutex;
    bool known = false;
    bool installed = false;
    bool bundled = false;
    std::string version;
    nlohmann::json manifest;
};

// Never destroyed: detached download and check threads may still ask while
// the process ends.
Roots& roots() {
    static Roots& state = *new Roots;
    return state;
}

// Reads the installed pack's manifest into the cache; the caller holds the
// lock. A pack that fails any check is left out of use and the program runs
// on the resource root alone.
void work_out(Roots& state) {
    state.known = true;
    // Cleared before the early returns below, so that a pack removed or spoiled since the last
    // reading doesn't stay in use with its old manifest.
    state.installed = false;
    state.version.clear();
    state.manifest = nullptr;
    state.bundled = has_season(dideveui::file::get_program_path());

    const fs::path folder = season_pak_dir();
    if (!file_exists(folder / "pak.json"))
        return;
    try {
        nlohmann::json manifest = json_fields::parse(read_file(folder / "pak.json"));
        const int64_t min_build = json_fields::strict_integer(manifest, "min_build", 0);
        // `value` raises an error when the manifest isn't an object or the member isn't text; the
        // handler below then leaves the pack unused.
        const std::string format = manifest.value("format", std::string());
        if (format != "quarn-pak/1" || manifest.value("id", std::string()) != "season2026") {
            std::fprintf(stderr, "[season pak] %s/pak.json isn't a season pak: not used\n", folder.string().c_str());
            return;
        }
        if (min_build > velmor::build::number) {
            std::fprintf(stderr,
                         "[season pak] the installed season pak needs build %lld or newer (this is %s): not used\n",
                         static_cast<long long>(min_build), velmor::build::number_text);
            return;
        }
        if (!has_season(folder)) {
            std::fprintf(stderr, "[season pak] the installed season pak has no roster pack: not used\n");
            return;
        }
        // Every check has passed by now: a version that is not text leaves
        // the pack in use with no version to show.
        const auto version = manifest.find("version");
        state.version = version != manifest.end() && version->is_string() ? version->get<std::string>() : "";
        // Moved only now because `version` points into the manifest. `installed` comes last, so
        // that an error on the way can't put a half-read pack in use.
        state.manifest = std::move(manifest);
        state.installed = true;
        std::fprintf(stderr, "[season pak] season pak %s installed\n", state.version.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[season pak] %s/pak.json: %s\n", folder.string().c_str(), error.what());
    }
}

// The caller holds the lock, and keeps it for as long as it uses the reference.
Roots& known_roots() {
    Roots& state = roots();
    if (!state.known)
        work_out(state);
    return state;
}

} // namespace

bool has_season(const fs::path& root) {
    std::error_code error;
    return fs::is_regular_file(root / "packs" / "quarn2026" / "pack.json", error);
}

fs::path paks_dir() { return dideve::get_config_path() / "paks"; }

fs::path season_pak_dir() { return paks_dir() / "season2026"; }

std::vector<fs::path> content_dirs() {
    std::lock_guard lock(roots().mutex);
    std::vector<fs::path> dirs{dideveui::file::get_program_path()};
    if (known_roots().installed)
        dirs.push_back(season_pak_dir());
    return dirs;
}

std::vector<fs::path> content_dirs_newest_first() {
    // No lock here: content_dirs takes it, and one thread must not lock a std::mutex twice.
    std::vector<fs::path> dirs = content_dirs();
    std::reverse(dirs.begin(), dirs.end());
    return dirs;
}

bool season_pak_installed() {
    std::lock_guard lock(roots().mutex);
    return known_roots().installed;
}

std::string season_pak_version() {
    std::lock_guard lock(roots().mutex);
    return known_roots().version;
}

// Only a JSON true or false counts: a 1 or a "true" in quotes gives the fallback, as does having
// no pack in use.
bool season_pak_flag(const std::string& name, bool fallback) {
    std::lock_guard lock(roots().mutex);
    const Roots& state = known_roots();
    if (!state.installed)
        return fallback;
    const auto value = state.manifest.find(name);
    if (value == state.manifest.end() || !value->is_boolean())
        return fallback;
    return value->get<bool>();
}

bool season_content_bundled() {
    std::lock_guard lock(roots().mutex);
    return known_roots().bundled;
}

bool season_content() {
    std::lock_guard lock(roots().mutex);
    const Roots& state = known_roots();
    return state.installed || state.bundled;
}

void content_dirs_refresh() {
    std::lock_guard lock(roots().mutex);
    // The pack is read again by the next question, not here.
    roots().known = false;
}

} // namespace quarn
