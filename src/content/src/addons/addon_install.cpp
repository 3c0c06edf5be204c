/*
 * Sorts what the user picked into the app's add-on folders by names and contents. install_dir
 * starts walk, which tests a folder as a roster pack, a collection, a uniform set and a team
 * folder, in that order, and goes through its entries when none fits. walk and collection call
 * each other with a growing depth, which ends the descent. One Bounds made from the pick goes
 * along unchanged, and one Report gathers the lines. Loose files go to install_file, which sorts
 * them by extension.
 */
#include "addon_copy.hpp"
#include "ascii_case.hpp"
#include "json_fields.hpp"

#include <content/addons.hpp>
#include <content/franchises.hpp>

#include <dideve/config_path.hpp>
#include <dideve/file_read.hpp>

#include <algorithm>
#include <array>
#include <vector>

namespace fs = std::filesystem;

namespace quarn::addons {
namespace {

// Folder levels 0 to 6 below a pick are looked at.
constexpr int deepest = 7;
// A rules file is a few kilobytes of settings; the Rules tab reads no more.
constexpr size_t rules_file_limit = 256u << 10;

constexpr std::array<const char*, 5> parts{"packs", "uniforms", "art", "announcer", "rules"};

// A link is not followed, so a dangling link under the name counts as present too.
bool holds(const fs::path& folder, const char* name) {
    std::error_code error;
    return fs::exists(fs::symlink_status(folder / name, error));
}

bool holds_folder(const fs::path& folder, const char* name) {
    std::error_code error;
    return fs::is_directory(folder / name, error);
}

std::string extension_of(const fs::path& path) { return lower_case(path.extension().string()); }

// The entries of a folder the bounds allow, sorted by path; none when it
// can't be opened, and those read before a failed step when the listing
// breaks off.
std::vector<fs::path> entries_of(const fs::path& folder, const Bounds& bounds) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (bounds.holds(it->path()))
            entries.push_back(it->path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::vector<fs::path> folders_of(const fs::path& folder, const Bounds& bounds) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (fs::is_directory(it->path(), error) && bounds.holds(it->path()))
            folders.push_back(it->path());
    }
    return folders;
}

// One of the three keys at the top level is enough. A file that can't be read within the limit, or
// that doesn't parse to an object, is refused.
bool is_rules_file(const fs::path& file) {
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(file, rules_file_limit, bytes) != dideve::FileReadResult::Read)
        return false;
    const nlohmann::json value =
        json_fields::parse_or_null(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return value.is_object() && (value.contains("codes") || value.contains("rules") || value.contains("preset"));
}

void copy_file_as(const fs::path& file, const char* folder, const char* kind, Report& report) {
    if (copy_into(file, dideve::get_config_path() / folder))
        report.added.push_back(std::string(kind) + " " + file.filename().string());
}

void install_set(const fs::path& set, const std::string& team, Report& report, const Bounds& bounds) {
    // .wms files decide: a set that holds both kinds is merged whole, its PNG files included.
    if (has_files(set, ".wms")) {
        if (merge_copy(set, dideve::get_config_path() / "uniforms" / team / set.filename(), bounds))
            report.added.push_back(team + " uniform set " + set.filename().string());
    } else if (has_files(set, ".png")) {
        report.skipped.push_back(team + " " + set.filename().string() +
                                 ": PNG art, not converted yet (tools/import_uniform_sets)");
    }
}

// Whether the folder held one of the add-on sub-folders; installs them.
bool collection(const fs::path& folder, Report& report, int depth, const Bounds& bounds);

void walk(const fs::path& folder, Report& report, int depth, const Bounds& bounds) {
    if (depth >= deepest)
        return;
    const fs::path app = dideve::get_config_path();
    // Tested first, because a roster pack may hold folders named like the add-on ones; they must
    // go along with the pack instead of being spread over the app's folders.
    if (holds(folder, "pack.json")) {
        if (merge_copy(folder, app / "packs" / folder.filename(), bounds))
            report.added.push_back("roster pack " + folder.filename().string());
        return;
    }
    if (collection(folder, report, depth, bounds))
        return;
    if (holds(folder, "set.json")) {
        // The team comes from the folder above: den/alternate/set.json gives DEN.
        const std::string team = upper_case(folder.parent_path().filename().string());
        if (is_franchise(team))
            install_set(folder, team, report, bounds);
        else
            report.skipped.push_back(folder.filename().string() +
                                     ": a uniform set, but not inside a team folder (DEN, GB, …)");
        return;
    }
    const std::string code = upper_case(folder.filename().string());
    if (is_franchise(code)) {
        // In a team folder the sub-folders with a set.json are its sets; nothing else in it is
        // looked at.
        for (const fs::path& set : folders_of(folder, bounds)) {
            if (holds(set, "set.json"))
                install_set(set, code, report, bounds);
        }
        return;
    }
    for (const fs::path& entry : entries_of(folder, bounds)) {
        std::error_code error;
        if (fs::is_directory(entry, error))
            walk(entry, report, depth + 1, bounds);
        else
            install_file(entry, report);
    }
}

bool collection(const fs::path& folder, Report& report, int depth, const Bounds& bounds) {
    bool found = false;
    for (const char* part : parts) {
        if (!holds_folder(folder, part) || !bounds.holds(folder / part))
            continue;
        // Set before any copying, so that walk stops at this folder even when a copy fails, and
        // doesn't go through the same entries a second time.
        found = true;
        const std::string name = part;
        if (name == "packs") {
            // Packs are walked one by one, so each keeps its own folder name and report line;
            // files lying loose in `packs` are passed over.
            for (const fs::path& pack : folders_of(folder / part, bounds))
                walk(pack, report, depth + 1, bounds);
        } else if (name == "uniforms") {
            // With the collection at depth 0, `uniforms` is walked at 1 and its team folders at 2,
            // where the franchise test picks them up.
            walk(folder / part, report, depth + 1, bounds);
        } else if (merge_copy(folder / part, dideve::get_config_path() / part, bounds)) {
            // art, announcer and rules are merged as they stand, without the checks install_file
            // makes, and each gives a single line such as "art folder".
            report.added.push_back(name + " folder");
        }
    }
    return found;
}

} // namespace

void install_dir(const fs::path& folder, Report& report, int depth) { walk(folder, report, depth, Bounds(folder)); }

// The extension picks the target folder, and rules files must also pass a look at their contents,
// since .json alone says little. Other kinds are passed over without a report line.
void install_file(const fs::path& file, Report& report) {
    const std::string extension = extension_of(file);
    if (extension == ".wms")
        copy_file_as(file, "art/files", "art", report);
    else if (extension == ".wbk" || extension == ".ptr" || extension == ".bfx")
        copy_file_as(file, "announcer", "announcer", report);
    else if (extension == ".json" && file.filename() != "pack.json" && is_rules_file(file))
        copy_file_as(file, "rules", "rules", report);
}

// Looks at the folder's own files, not at those further down. The extension is given in lower case
// with its dot, because extension_of lowers the file's: HOME.WMS matches ".wms".
bool has_files(const fs::path& folder, const char* extension) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        if (fs::is_regular_file(it->path(), error) && extension_of(it->path()) == extension)
            return true;
    }
    return false;
}

} // namespace quarn::addons
