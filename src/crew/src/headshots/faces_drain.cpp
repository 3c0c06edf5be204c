/*
 * Takes the results over from the workers: both lists are swapped out under faces_lock, and the
 * decoding, portrait and UI work runs after its release, so the workers are not held up.
 */
#include "faces.hpp"
#include "flow_state.hpp"
#include <crew/team_services.hpp>

#include <content/rosters.hpp>

#include <dideveui/ui_state.hpp>

namespace quarn::crew {

// A photo that then fails to decode gets no image; a player without a photo
// gets the game's portrait.
void faces_drain() {
    std::vector<std::string> ready;
    std::vector<std::string> missing;
    {
        Faces& state = faces();
        std::lock_guard lock(state.faces_lock);
        ready.swap(state.ready);
        missing.swap(state.missing);
    }
    for (const std::string& id : ready)
        queue_face(id);
    for (const std::string& id : missing) {
        // An image queued earlier stays, since photo and portrait share one name in the UI.
        if (faces_queued.contains(id))
            continue;
        const std::optional<RosterPlayer> player = roster_player(id);
        std::vector<uint8_t> pixels;
        int width = 0;
        int height = 0;
        // An id missing from the rosters still asks for a portrait, with skin -1 and an empty
        // team.
        if (!quarn_portrait(player ? player->skin : -1, player ? player->team : std::string(), pixels, width, height))
            continue;
        dideveui::queue_image_from_bytes_rgba32(face_src(id), pixels, static_cast<uint32_t>(width),
                                                static_cast<uint32_t>(height));
        faces_queued[id] = ui_tick;
    }
}

} // namespace quarn::crew
