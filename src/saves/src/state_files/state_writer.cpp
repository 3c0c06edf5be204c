#include "state_writer.hpp"

#include <detached_thread/start_detached.hpp>
#include <saves/describe.hpp>
#include <saves/requests.hpp>
#include <saves/slots.hpp>
#include <saves/state_file.hpp>

#include <fstream>

namespace quarn::savestate {
namespace {

// The quit save's companion names the game for the next start's offer.
void write_quit_text(const Snapshot& snapshot) {
    std::filesystem::path path = state_file(quit_slot);
    path.replace_extension(".txt");
    std::ofstream(path) << describe_game(snapshot) << "\n";
}

void write_state(const Snapshot& snapshot, int32_t slot) {
    const std::string name = slot_name(slot);
    const bool ok = write_file_to(snapshot, state_file(slot));
    if (slot == quit_slot && ok)
        write_quit_text(snapshot);
    else
        status(name + (ok ? ": state saved" : ": state saved, but not to a file"));
    finish(ok, slot);
}

} // namespace

void start_state_writer(Snapshot snapshot, int32_t slot) {
    detached_thread::start_detached([snapshot = std::move(snapshot), slot] { write_state(snapshot, slot); });
}

} // namespace quarn::savestate
