/*
 * Holds the one `Module` state that the pak code shares, and answers questions about it for the
 * rest of the program. `start_new_run` returns the state to unopened, so the next `load` chooses
 * its folder and reads the file again.
 */
#include "pak_store.hpp"

#include <dideve/host_io.hpp>
#include <saves/paks.hpp>
#include <saves/services.hpp>

#include <cstdlib>

namespace quarn::pak {

Module& module() {
    static Module state;
    return state;
}

void start_new_run() {
    Module& state = module();
    std::lock_guard lock(state.paks_mutex);
    state.paks = {};
    state.guard_on = false;
    state.any_change = false;
    state.last_change = {};
    state.change_bursts = 0;
    state.season_save_slot = -1;
    state.released.clear();
    state.history_newest.clear();
    state.save_marked = false;
}

void notify(const std::string& text) { savestate_services().post_notice("Controller Pak: " + text); }

bool pak_view_kept() {
    // The environment is read on the first call; a later change to the variable has no effect.
    static const bool kept = [] {
        const char* value = std::getenv("QUARN_PAK_STALE");
        return value != nullptr && value[0] == '1';
    }();
    return kept;
}

// Takes no lock itself: `pak_folder_open` and `pak_sync_apply` call it with `paks_mutex` held.
// Paths are compared as normalized text, without looking at the disk.
bool folder_in_use(const fs::path& folder) {
    const fs::path wanted = folder.lexically_normal();
    for (const Pak& record : module().paks)
        if (record.tried && record.file.parent_path().lexically_normal() == wanted)
            return true;
    return false;
}

std::string local_stamp(std::time_t when) {
    std::tm local = dideve::host_io::local_time(when);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    return stamp;
}

} // namespace quarn::pak

bool quarn::pak_busy() {
    pak::Module& state = pak::module();
    std::lock_guard lock(state.paks_mutex);
    if (state.season_save_slot >= 0)
        return true;
    // `last_change` means something only once `any_change` is set, so that is tested first.
    return state.any_change && state.now() - state.last_change < pak::burst_gap;
}

uint64_t quarn::pak_change_count() { return pak::module().change_bursts; }

bool quarn::pak_folder_open(const std::filesystem::path& folder) {
    pak::Module& state = pak::module();
    std::lock_guard lock(state.paks_mutex);
    return pak::folder_in_use(folder);
}
