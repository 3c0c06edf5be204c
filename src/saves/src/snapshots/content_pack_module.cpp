#include <saves/services.hpp>
#include <saves/state_modules.hpp>

namespace quarn {
namespace {

StateBytes pack_block() {
    const std::string id = savestate_services().active_pack_id();
    return StateBytes(id.begin(), id.end());
}

// A state holds the pack's teams and files in console RAM; loading it under
// another pack would mix the two.
std::string pack_refusal(const StateBytes& stored) {
    const std::string stored_id(stored.begin(), stored.end());
    if (stored_id == savestate_services().active_pack_id())
        return {};
    const std::string pack = stored_id.empty() ? "no roster pack" : "the roster pack \"" + stored_id + "\"";
    return "This state was saved with " + pack + ". Switch back to it to load the state.";
}

} // namespace

// The state module that ties a state to the league pack it was saved with.
struct ContentPackModule {
    ContentPackModule() {
        savestate_register(
            "content_pack", pack_block, [](const StateBytes&) {}, pack_refusal);
    }
};

} // namespace quarn

// The save states' own module comes first in every state: this initialiser
// runs ahead of the other components' registrations, which have no priority,
// whatever order the linker puts them in. Nothing calls into this file, so
// every program that links the save states asks for this object by name
// (src/saves/CMakeLists.txt).
extern "C" {
quarn::ContentPackModule quarn_content_pack_module __attribute__((init_priority(101)));
}
