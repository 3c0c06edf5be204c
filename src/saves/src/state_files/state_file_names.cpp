/*
 * Maps slot numbers to paths in the state folder and offers small helpers for paths and file
 * times. Asking for slot 1 can also rename a file on disk, so state_file is not a pure lookup.
 */
#include <saves/quit_resume.hpp>
#include <saves/services.hpp>
#include <saves/slots.hpp>
#include <saves/state_file.hpp>

#include <chrono>
#include <system_error>

namespace fs = std::filesystem;

namespace quarn {

fs::path state_folder() { return savestate_services().app_folder() / "savestates"; }

fs::path state_file(int32_t slot) {
    const fs::path folder = state_folder();
    if (slot == quit_slot)
        return folder / "quit.state";
    // Slots from first_mark_slot up are named after their mark; one without a name falls back to
    // "mark-unknown.state".
    if (slot >= first_mark_slot)
        return folder / ("mark-" + mark_name(slot).value_or("unknown") + ".state");
    const fs::path path = folder / ("slot" + std::to_string(slot) + ".state");
    if (slot == 1) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        const fs::path quick = folder / "quick.state";
        // quick.state becomes slot 1's file only when that slot is empty, so an existing save is
        // never replaced. A failed rename is ignored and the path is returned anyway.
        if ((error || status.type() == fs::file_type::not_found) && fs::exists(quick, error))
            fs::rename(quick, path, error);
    }
    return path;
}

fs::path savestate::guard_marker() { return state_folder() / "quit.resuming"; }

fs::path savestate::quit_txt() { return state_folder() / "quit.txt"; }

// Appends to the file name itself, where the / operator would add a new path component.
fs::path with_suffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

std::time_t file_time(const fs::path& path) {
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(path, error);
    // A file that is missing or cannot be read gives 0 instead of an exception.
    if (error)
        return 0;
    return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written));
}

} // namespace quarn
