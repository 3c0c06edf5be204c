#include "content_pack_module.hpp"

#include <saves/services.hpp>

namespace quarn {

// A state holds the pack's teams and files in console RAM; loading it under
// another pack would mix the two.
StateModule content_pack_module() {
    return {
        "content_pack",
        [] {
            const std::string id = savestate_services().active_pack_id();
            return StateBytes(id.begin(), id.end());
        },
        [](const StateBytes&) {},
        [](const StateBytes& stored) -> std::string {
            const std::string stored_id(stored.begin(), stored.end());
            if (stored_id == savestate_services().active_pack_id())
                return {};
            const std::string pack = stored_id.empty() ? "no roster pack" : "the roster pack \"" + stored_id + "\"";
            return "This state was saved with " + pack + ". Switch back to it to load the state.";
        },
    };
}

} // namespace quarn
