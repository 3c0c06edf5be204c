#include "pak_store.hpp"
#include "text_lines.hpp"

#include <saves/paks.hpp>

#include <dideve/files.hpp>

#include <cstdio>
#include <fstream>

namespace quarn::pak {
namespace {

constexpr char marker_name[] = "pak_saving";

fs::path marker_of(const fs::path& pak) { return pak.parent_path() / marker_name; }

void remove_marker(const fs::path& pak) {
    std::error_code ignored;
    fs::remove(marker_of(pak), ignored);
    module().save_marked = false;
}

} // namespace

// The marker is on the disk before the first block of the burst is, so a
// kill at any moment after that finds it at the next start.
void mark_save_started(const fs::path& pak, const std::string& copy) {
    if (copy.empty()) {
        remove_marker(pak);
        return;
    }
    {
        std::ofstream out(marker_of(pak), std::ios::trunc);
        out << copy << "\n";
    }
    dideve::sync_file(marker_of(pak));
    module().save_marked = true;
}

void settle_save_marker() {
    Module& state = module();
    const Pak& record = state.paks[0];
    if (state.save_marked && state.now() - state.last_change > burst_gap)
        remove_marker(record.file);
}

// Only the marker's file goes: the flag belongs to the pak of this run,
// which is never replaced while it is open.
void drop_save_marker(const fs::path& pak) {
    const fs::path marker = marker_of(pak);
    std::error_code error;
    if (fs::symlink_status(marker, error).type() == fs::file_type::not_found)
        return;
    const std::string copy = text_lines(marker, 1)[0];
    fs::remove(marker, error);
    std::fprintf(stderr,
                 "[pak] a save was cut short in %s, which has been replaced since: not reported (%s holds the pak "
                 "from before that save)\n",
                 pak.filename().string().c_str(), copy.empty() ? "no copy" : copy.c_str());
}

void check_cut_save(const Pak& record) {
    const fs::path marker = marker_of(record.file);
    std::error_code error;
    if (fs::symlink_status(marker, error).type() == fs::file_type::not_found)
        return;
    const std::string copy = text_lines(marker, 1)[0];
    remove_marker(record.file);
    std::vector<uint8_t> before;
    if (copy.empty() || !read_image(history_dir(record.file) / fs::path(copy).filename(), before) ||
        before == record.image)
        return;
    std::fprintf(stderr, "[pak] the last run stopped while the game was saving: %s holds the pak from before (%s)\n",
                 copy.c_str(), pakimg::describe_plain(before.data()).c_str());
    notify("Velmor stopped while the game was saving, so the last save may not be whole. The pak as it was before "
           "that save is kept: Controller Pak Backups can put it back (" +
           pakimg::describe_plain(before.data()) + ").");
}

} // namespace quarn::pak

void quarn::pak_quit() {
    pak::Module& state = pak::module();
    std::lock_guard lock(state.paks_mutex);
    pak::settle_save_marker();
}
