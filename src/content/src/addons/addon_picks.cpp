/*
 * Installs the paths a user picked, words the outcome, and removes an installed item again.
 * install_picks sends each path to the folder, season pack, zip or single-file installer, all of
 * which write into one Report; status_text then turns that Report into a short message.
 * remove_item deletes only after the path has passed a check: the season's folder for a season
 * row, one of the add-on folders for the others.
 */
#include "ascii_case.hpp"

#include <content/addons.hpp>
#include <content/content_dirs.hpp>
#include <content/season_pak.hpp>

#include <dideve/config_path.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn::addons {
namespace {

constexpr std::array<const char*, 5> add_on_folders{"packs", "uniforms", "art", "announcer", "rules"};

// Compared by whole components, so "art" holds "art/files" and itself but not "artwork". The
// folder itself must count, because the uniforms and announcer rows name their whole folder.
bool within(const fs::path& folder, const fs::path& path) {
    const auto [in_folder, in_path] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return in_folder == folder.end();
}

// A row's path, made canonical, must lie in (or be) one of the add-on
// folders: a row that names anything else is never deleted, however it
// came to name it.
bool removable(const fs::path& path) {
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error)
        return false;
    // Resolved like the row's path: if the app folder is reached through a link, the two would
    // otherwise share no common start.
    const fs::path app = fs::weakly_canonical(dideve::get_config_path(), error);
    if (error)
        return false;
    return std::any_of(add_on_folders.begin(), add_on_folders.end(),
                       [&](const char* folder) { return within(app / folder, real); });
}

bool same_place(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error) && !error;
}

} // namespace

Report install_picks(const std::vector<fs::path>& paths) {
    Report report;
    for (const fs::path& path : paths) {
        std::error_code error;
        // Folders are tested first, so a folder named like an archive is walked and not opened as
        // a file.
        if (fs::is_directory(path, error)) {
            install_dir(path, report, 0);
        } else if (is_pak_file(path)) {
            std::string reason;
            if (pak_install_file(path, "", reason))
                report.added.push_back("the 2026 Season (" + season_pak_version() + ")");
            else
                report.skipped.push_back(path.filename().string() + ": " + reason);
        } else if (lower_case(path.extension().string()) == ".zip") {
            install_zip(path, report);
        } else {
            install_file(path, report);
        }
    }
    for (const std::string& line : report.added)
        std::fprintf(stderr, "[addons] added %s\n", line.c_str());
    for (const std::string& line : report.skipped)
        std::fprintf(stderr, "[addons] skipped %s\n", line.c_str());
    return report;
}

std::string status_text(const Report& report, bool game_started) {
    std::string text;
    if (!report.added.empty()) {
        // One item gives "Added 1: rules fast.json.", three give "Added 3 items."
        text = "Added " + std::to_string(report.added.size()) +
               (report.added.size() == 1 ? ": " + report.added.front() : std::string(" items")) + ".";
    }
    if (!report.skipped.empty()) {
        // Only the first reason is spelled out: with three skipped, the text ends in "(+2 more)."
        text += (text.empty() ? "" : " ") + std::string("Skipped: ") + report.skipped.front();
        if (report.skipped.size() > 1)
            text += " (+" + std::to_string(report.skipped.size() - 1) + " more)";
        text += ".";
    }
    if (text.empty())
        return "Nothing in that the game uses.";
    if (!report.added.empty())
        text += game_started ? " Restart to use it." : " It loads when the game starts.";
    return text;
}

bool remove_item(const fs::path& path, bool season, bool game_started, std::string& message) {
    std::string reason;
    // pak_remove takes no path, so the row's path is compared with the season's folder here; a
    // mismatched row must not delete the season.
    if (season && !same_place(path, season_pak_dir())) {
        reason = "that isn't the 2026 Season";
    } else if (season) {
        // An empty reason means success further down, so a failure that came without words gets a
        // general I/O error text.
        if (!pak_remove(reason) && reason.empty())
            reason = std::make_error_code(std::errc::io_error).message();
    } else if (!removable(path)) {
        reason = "that isn't an add-on";
    } else {
        std::error_code error;
        fs::remove_all(path, error);
        if (error)
            reason = error.message();
    }
    std::fprintf(stderr, "[addons] removed %s\n", path.string().c_str());
    if (!reason.empty()) {
        message = "Couldn't remove it: " + reason;
        return false;
    }
    message = game_started ? "Removed. Restart to see the change." : "Removed.";
    return true;
}

} // namespace quarn::addons
