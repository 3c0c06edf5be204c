/*
 * Replaces a pak file with a copy from its history folder, by way of a small mark file that names
 * the copy. `pak_restore` writes the mark and applies it at once, or leaves it for the next `load`
 * when the pak is open. Imports take the same path: `restore_through_mark` first stores the new
 * image as a history copy, then marks and applies it. The pak's current image goes into the
 * history before it is overwritten, so a restore can itself be undone.
 */
#include "pak_store.hpp"

#include <dideve/file_read.hpp>
#include <dideve/files.hpp>
#include <saves/pak_image.hpp>
#include <saves/paks.hpp>
#include <saves/services.hpp>

#include <cstdio>
#include <fstream>
#include <optional>

namespace quarn::pak {
namespace {

fs::path mark_path(const fs::path& pak) { return pak.parent_path() / "pak_restore"; }

bool write_mark(const fs::path& pak, const std::string& copy_name) {
    std::ofstream mark(mark_path(pak), std::ios::trunc);
    mark << copy_name << "\n";
    // Closing flushes the text, so a full disk shows up in `fail` here and not after the function
    // has reported success.
    mark.close();
    return !mark.fail();
}

// The mark is the name of a copy in the pak's own history folder and a line
// end, as `write_mark` leaves it; anything else (a mark emptied or cut short
// by a disk fault, a path into another folder) is set aside, and the pak
// stays as it is.
std::optional<std::string> read_mark(const fs::path& pak, const fs::path& mark) {
    constexpr std::size_t longest_mark = 4096;
    const std::string text = dideve::read_regular_file_start(mark, longest_mark);
    // The line end is written last, so a name cut short lacks it and is refused.
    if (!text.ends_with('\n'))
        return std::nullopt;
    const std::string name = text.substr(0, text.size() - 1);
    if (name.find_first_of("/\\") != std::string::npos || pakimg::parse_time(name, pak.stem().string()) == 0)
        return std::nullopt;
    return name;
}

} // namespace

void apply_restore_mark(const fs::path& pak) {
    const fs::path mark = mark_path(pak);
    std::error_code error;
    if (!fs::is_regular_file(mark, error))
        return;
    const std::optional<std::string> line = read_mark(pak, mark);
    if (!line) {
        dideve::set_aside_unreadable(mark, "the Controller Pak is as it was");
        return;
    }
    // Removed before the copy is read, so a restore that fails is reported once and not repeated
    // at each start.
    fs::remove(mark, error);
    const fs::path copy = history_dir(pak) / *line;
    std::vector<uint8_t> image;
    // The copy is read into memory before `save_history` runs, whose pruning might delete that
    // very file.
    if (!read_image(copy, image)) {
        std::fprintf(stderr, "[pak] restore: couldn't read %s; the pak is as it was\n", copy.string().c_str());
        savestate_services().post_notice(
            "Controller Pak: the backup to restore couldn't be read, so your pak is as it was.");
        return;
    }
    std::vector<uint8_t> current;
    // An unreadable or missing pak has no image to keep, but the restore still goes ahead.
    const bool readable = read_image(pak, current);
    if (readable)
        save_history(pak, current, "before a restore");
    if (!write_image(pak, image)) {
        std::fprintf(stderr, "[pak] restore: couldn't write %s\n", pak.string().c_str());
        savestate_services().post_notice(
            "Controller Pak: couldn't restore the backup (the pak file couldn't be written).");
        return;
    }
    std::fprintf(stderr, "[pak] restored %s from %s (%s)\n", pak.filename().string().c_str(),
                 copy.filename().string().c_str(), pakimg::describe_plain(image.data()).c_str());
    // The same bytes put back leave the pak a cut save was made in as it was.
    if (!readable || current != image)
        drop_save_marker(pak);
    savestate_services().savesync_restore_replaced_seasons(pak.parent_path(), image);
}

// Fits the callback that `savesync_apply_staged` takes. It runs with `paks_mutex` already held, so
// neither it nor what it calls may lock that mutex.
bool restore_through_mark(const fs::path& pak, const std::vector<uint8_t>& image) {
    std::error_code error;
    fs::create_directories(history_dir(pak), error);
    const std::string name = new_history_name(pak);
    const fs::path copy = history_dir(pak) / name;
    if (!write_image(copy, image)) {
        std::fprintf(stderr, "[pak] sync: couldn't write %s\n", copy.string().c_str());
        return false;
    }
    if (!write_mark(pak, name))
        return false;
    std::fprintf(stderr, "[pak] sync: the imported pak goes in through %s\n", name.c_str());
    apply_restore_mark(pak);
    std::vector<uint8_t> now;
    // `apply_restore_mark` returns nothing, so success is judged by reading the pak file back and
    // comparing every byte.
    return read_image(pak, now) && now == image;
}

} // namespace quarn::pak

// Returns an empty text when the restore was accepted, else the message to show. Problems met
// while the mark is applied are posted as notices and don't appear in this text.
std::string quarn::pak_restore(const PakBackup& backup, bool& deferred) {
    deferred = false;
    std::vector<uint8_t> image;
    // Checked before the mark is written, so an unreadable backup leaves no mark behind.
    if (!pak::read_image(backup.file, image))
        return "That backup can't be read.";
    pak::Module& state = pak::module();
    std::lock_guard lock(state.paks_mutex);
    bool open = false;
    // An open pak has its image in memory, and the running game would go on from that image after
    // the file was replaced. The restore therefore waits for the next start.
    for (const pak::Pak& record : state.paks)
        open = open || (record.tried && record.file == backup.pak);
    // The mark holds just the file name, and `apply_restore_mark` looks for it in the pak's own
    // history folder.
    if (!pak::write_mark(backup.pak, backup.file.filename().string()))
        return "Couldn't write in the saves folder.";
    std::fprintf(stderr, "[pak] restore asked: %s from %s%s\n", backup.pak.string().c_str(),
                 backup.file.filename().string().c_str(), open ? " (at the next start)" : "");
    if (open)
        deferred = true;
    else
        pak::apply_restore_mark(backup.pak);
    return {};
}

// Returns true both when the import went in and when it was put off; `deferred` tells them apart.
// `message` is set on failure alone.
bool quarn::pak_sync_apply(const std::filesystem::path& folder, bool& deferred, std::string& message) {
    deferred = false;
    pak::Module& state = pak::module();
    std::lock_guard lock(state.paks_mutex);
    if (pak::folder_in_use(folder)) {
        std::fprintf(stderr, "[pak] sync: %s is open; its import goes in at the next start\n", folder.string().c_str());
        deferred = true;
        return true;
    }
    if (savestate_services().savesync_apply_staged(folder, pak::restore_through_mark) == 2) {
        message = "Some of your saves couldn't be written.";
        return false;
    }
    return true;
}
