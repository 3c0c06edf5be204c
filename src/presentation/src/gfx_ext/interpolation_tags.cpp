/*
 * Writes matrix-group commands into the game's display lists, with ids that stay the same through
 * one camera shot and change at a cut. The first camera load of a frame compares its view with the
 * one kept from the frame before and raises the shared epoch on a cut; camera, player and world
 * ids are all built from that epoch. So camera_tag has to run before the player calls for them to
 * carry the frame's own epoch.
 */
#include "console_words.hpp"
#include "group_ids.hpp"

#include <presentation/interpolation_tags.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <cmath>
#include <cstdio>

namespace quarn::gfx_ext {
namespace {

// The routine placing the game's camera, the write pointer of the players'
// list, and the players' draw records, one a player slot.
using boot::camera_function;
using boot::scene_list_head;
using main_segment::draw_records;
using main_segment::player_count;
// The slot fills the low four bits of a player id, so a slot of 16 would spill into the epoch's
// bits.
constexpr uint32_t player_slots = 16;

// A move of more than 50 units, or a turn of more than about 20 degrees
// (cosine 0.9397), between two frames is a new shot, not motion to blend.
constexpr float cut_distance_squared = 2500.0F;
constexpr float cut_cosine = 0.9397F;

using Vector = std::array<float, 3>;

Vector read_vector(uint8_t* rdram, uint32_t address) {
    return {dideve::memory::single(rdram, address), dideve::memory::single(rdram, address + 4),
            dideve::memory::single(rdram, address + 8)};
}

Vector difference(const Vector& a, const Vector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

float dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Compares the dot product with the cosine times both lengths, so neither vector is normalised:
// (0, 0, 10) to (5, 0, 10) gives 100 against about 105.1, a cut. A view of zero length has no
// direction and counts as not turned.
bool turned_too_far(const Vector& before, const Vector& after) {
    const float before_squared = dot(before, before);
    const float after_squared = dot(after, after);
    if (before_squared <= 0 || after_squared <= 0)
        return false;
    return dot(before, after) < cut_cosine * std::sqrt(before_squared * after_squared);
}

// A change of camera routine is a cut however little the view moved. The distance limit itself
// still blends: an eye moved by (30, 40, 0) gives exactly 2500.
bool is_cut(const CameraTags& tags, uint32_t routine, const Vector& eye, const Vector& look_at) {
    if (!tags.have_last || routine != tags.last_routine)
        return true;
    const Vector moved_eye = difference(eye, tags.last_eye);
    const Vector moved_look_at = difference(look_at, tags.last_look_at);
    if (dot(moved_eye, moved_eye) > cut_distance_squared || dot(moved_look_at, moved_look_at) > cut_distance_squared)
        return true;
    return turned_too_far(difference(tags.last_look_at, tags.last_eye), difference(look_at, eye));
}

void append_group(uint8_t* rdram, uint32_t head_word, uint32_t id, uint32_t flags) {
    const auto command = matrix_group(id, flags);
    append_words(rdram, head_word, command);
}

} // namespace

int32_t camera_tag(uint8_t* rdram, uint32_t head_word, uint32_t camera, CameraTags& tags, const TagSwitches& switches) {
    const int32_t earlier = tags.camera_calls;
    // Counted even with tags off, as the caller passes the returned number on.
    tags.camera_calls = earlier + 1;
    if (!switches.tags_on)
        return earlier;
    if (earlier == 0) {
        const uint32_t routine = read_word(rdram, camera_function);
        const Vector eye = read_vector(rdram, camera);
        const Vector look_at = read_vector(rdram, camera + 12);
        if (is_cut(tags, routine, eye, look_at)) {
            tags.epoch += 1;
            if (switches.interp_log)
                std::fprintf(stderr, "[interp] camera cut %u at %08X\n", static_cast<uint32_t>(tags.epoch), head_word);
        }
        // Kept on a cut or not, so a slow pan is measured frame to frame and does not add up to a
        // cut.
        tags.last_eye = eye;
        tags.last_look_at = look_at;
        tags.last_routine = routine;
        tags.have_last = true;
    }
    // Epoch 5 and the first load give 0xB1000050, then 0xB3000005 for the world.
    append_group(rdram, head_word, camera_group(tags.epoch, earlier + 1), camera_group_flags);
    append_group(rdram, head_word, world_group(tags.epoch), body_group_flags);
    return earlier;
}

void player_tag(uint8_t* rdram, uint32_t player, const CameraTags& tags, const TagSwitches& switches) {
    if (!switches.tags_on || player < draw_records)
        return;
    // The check above keeps this unsigned subtraction from wrapping.
    const uint32_t offset = player - draw_records;
    const uint32_t slot = offset / main_segment::draw_record::size;
    if (offset % main_segment::draw_record::size != 0 || slot >= player_slots)
        return;
    // Compared as signed, so a negative count tags nobody.
    if (static_cast<int32_t>(slot) >= static_cast<int32_t>(read_word(rdram, player_count)))
        return;
    append_group(rdram, scene_list_head, player_group(tags.epoch, slot), body_group_flags);
}

// Puts the world group back after the players; without it the scene list would go on under the
// last player's id.
void player_tags_end(uint8_t* rdram, const CameraTags& tags, const TagSwitches& switches) {
    if (switches.tags_on)
        append_group(rdram, scene_list_head, world_group(tags.epoch), body_group_flags);
}

} // namespace quarn::gfx_ext
