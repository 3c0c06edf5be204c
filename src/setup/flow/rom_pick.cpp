/*
 * Takes a ROM file from the picker, or from a test variable, into the store, and words the line
 * that tells which ROM is in use. During setup took_rom() leaves its outcome in the Module for the
 * UI tick, while store_rom_with_status() does the whole job at once and reports on the status
 * line. Both leave judging the file to the store_rom service.
 */
#include "setup_screens.hpp"

#include <setup/firstrun.hpp>
#include <setup/firstrun_services.hpp>

#include <divederirid/game_status.hpp>
#include <dideveui/file.hpp>

#include <cstdlib>
#include <fstream>

namespace quarn::firstrun {

namespace {

// QUARN_TEST_PICK names the file, or a ".pick" file whose first line does.
std::filesystem::path test_pick(const char* value) {
    const std::filesystem::path named = value;
    // Read at each pick, so a test can rewrite the ".pick" file between picks while the variable
    // stays the same.
    if (named.extension() != ".pick")
        return named;
    std::ifstream file(named);
    std::string line;
    std::getline(file, line);
    return line;
}

} // namespace

void pick_rom() {
    const char* test = std::getenv("QUARN_TEST_PICK");
    // An empty variable counts as unset and the dialog opens.
    if (test != nullptr && test[0] != '\0') {
        took_rom(test_pick(test));
        return;
    }
    dideveui::file::open_rom_file_dialog([](bool chosen, const std::filesystem::path& path) {
        if (chosen)
            took_rom(path);
        else
            log("rom picker closed without a file");
    });
}

// Any thread: the dialog may answer on the platform's. The store itself
// opens regular files only, so a directory or a FIFO is refused as
// unreadable rather than waited on.
void took_rom(const std::filesystem::path& path) {
    int kind = 0;
    std::string message;
    const bool stored = firstrun_services().store_rom(path, kind, message);
    Module& m = module();
    {
        // Kind and message are written before rom_pick, so a reader that sees 1 (stored) or 2
        // (refused) finds the details that go with it.
        std::lock_guard lock(m.mutex);
        m.rom_pick_kind = kind;
        m.rom_pick_message = message;
    }
    m.rom_pick.store(stored ? 1 : 2);
}

void store_rom_with_status(const std::filesystem::path& path) {
    const FirstRunServices& services = firstrun_services();
    int kind = 0;
    std::string message;
    if (!services.store_rom(path, kind, message)) {
        // A refusal without a message stays silent.
        if (!message.empty())
            services.post_status(message);
        return;
    }
    services.stored_rom_changed();
    const std::string name = services.stored_rom_display_name();
    std::string status = name.empty() ? "ROM saved" : name + " saved";
    if (divederirid::is_game_started())
        status += ": it plays from the next start";
    services.post_status(status);
}

} // namespace quarn::firstrun

std::string quarn::firstrun_rom_line() {
    using namespace firstrun;
    const int64_t stored = rom_time();
    const std::string started = text_option("setup_started");
    // The stamp is tested for being empty first, because setup_started() would otherwise write one
    // just for showing this line. A ROM written at or after the stamp belongs to this setup and
    // needs no date.
    if (stored == 0 || flag("welcomed") || (!started.empty() && stored >= setup_started())) {
        const std::string name = firstrun_services().stored_rom_display_name();
        return "Using your saved ROM" + (name.empty() ? std::string() : " · " + name) + " · Change ROM";
    }
    return "Using a ROM saved earlier (" + human_date(stored) + ") · Change ROM";
}
