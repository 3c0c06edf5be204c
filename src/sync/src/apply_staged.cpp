/*
 * Puts a staged import into the app folder in an order that can be repeated after a stop at any
 * step. The staged files are checked first, then the season files are written, then the pak, and
 * the staging area is removed last. A failed write leaves the area and its ready mark in place, so
 * the next call starts over and passes by what already matches.
 */
#include <sync/folders.hpp>
#include <sync/season_files.hpp>
#include <sync/settings_files.hpp>
#include <sync/staging.hpp>

#include <saves/pak_image.hpp>

#include <cstdio>
#include <map>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

// Keeps a reference to the folder, so it must not outlive the path given to it.
class Notes {
public:
    Notes(const fs::path& folder, std::string* notes) : folder_(folder), notes_(notes) {}

    // Hands the answer back so that a caller can log and return in one statement.
    int say(const std::string& note, int answer) const {
        std::fprintf(stderr, "[sync] %s: %s\n", folder_.string().c_str(), note.c_str());
        if (notes_ != nullptr)
            *notes_ += note + "\n";
        return answer;
    }

private:
    const fs::path& folder_;
    std::string* notes_;
};

// The staged season files by name; false when one is not a good season
// file under its own name.
bool read_staged_seasons(const fs::path& area, std::map<std::string, Bytes>& seasons) {
    // A missing season folder sets the error, which skips the loop: an import without season files
    // is good.
    std::error_code error;
    fs::directory_iterator listing(area / "season", error);
    for (const fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
        const std::string name = listing->path().filename().string();
        Bytes bytes = read_file(listing->path());
        const AdvInfo info = adv_info(bytes);
        // The name must be the one made from the file's own id and generation, since it later
        // becomes the target's name.
        if (!info.ok || adv_name(info.id, info.gen) != name)
            return false;
        seasons.emplace(name, std::move(bytes));
    }
    return true;
}

} // namespace

int apply_staged(const fs::path& folder, const PakWriter& writer, std::string* notes) {
    const Notes note(folder, notes);
    const fs::path area = folder / "sync_incoming";
    std::error_code error;
    // Looks at the entry itself without following a link, so a dangling link counts as present and
    // is cleared below.
    if (!fs::exists(fs::symlink_status(area, error)))
        return nothing_staged;
    if (!fs::is_regular_file(area / ready_mark, error)) {
        fs::remove_all(area, error);
        return note.say("an unfinished import was dropped (nothing had changed)", nothing_staged);
    }
    bool read = false;
    const Bytes pak = read_file(area / pak_name, &read);
    std::map<std::string, Bytes> seasons;
    const bool seasons_good = read_staged_seasons(area, seasons);
    if (!read || pak.size() != pakimg::image_size || !seasons_good) {
        fs::remove_all(area, error);
        return note.say("the staged import couldn't be read; nothing changed", apply_failed);
    }
    int written = 0;
    int kept = 0;
    for (const auto& [name, bytes] : seasons) {
        const fs::path target = season_of(folder) / name;
        bool had = false;
        const Bytes current = read_file(target, &had);
        // Files already in place are neither written nor counted. With one equal, one differing
        // and one new file, written ends at 2 and kept at 1.
        if (had && current == bytes)
            continue;
        // The old file must be kept before the write below overwrites it.
        if (had && !keep_replaced(folder, name, current))
            return note.say("couldn't keep " + name + " before replacing it; stopped (nothing else changed)",
                            apply_failed);
        kept += had ? 1 : 0;
        if (!write_file(target, bytes))
            return note.say("couldn't write " + name + "; stopped, tried again at the next start", apply_failed);
        ++written;
    }
    bool have_pak = false;
    if (read_file(folder / pak_name, &have_pak) != pak || !have_pak) {
        if (!writer || !writer(folder / pak_name, pak))
            return note.say("the pak couldn't be written; tried again at the next start", apply_failed);
        // Read back from disk, because the staged copy is deleted next and the writer's answer
        // alone doesn't prove the content.
        bool reread = false;
        if (read_file(folder / pak_name, &reread) != pak || !reread)
            return note.say("the pak isn't the imported one after writing it; tried again at the next start",
                            apply_failed);
    }
    // The mark goes first: if the removal is cut short, the next call finds an unfinished area and
    // drops it instead of applying half of it.
    fs::remove(area / ready_mark, error);
    fs::remove_all(area, error);
    return note.say("import put in place: " + std::to_string(written) + " season file(s)" +
                        (kept > 0 ? " (" + std::to_string(kept) + " replaced one(s) kept in pak_history)" : "") +
                        ", then the pak (" + pakimg::describe_plain(pak.data()) + ")",
                    put_in_place);
}

} // namespace quarn::savesync
