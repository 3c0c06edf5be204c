// The game's culling process and player drawing, widened: a player inside
// the widened view is drawn although the game's own test put him off its
// 4:3 screen. The game's own on-screen bit is never changed, so its logic
// keeps its view of who is on screen; only the draw decision widens.
#include <presentation/widescreen.hpp>

#include <divederirid/context.hpp>
#include <main_segment/names.hpp>

#include <array>
#include <atomic>
#include <cmath>

namespace {

using dideve::memory::word;

using main_segment::player_record_size;
using main_segment::player_records;
constexpr uint32_t entry_count = 32;
constexpr uint32_t on_screen = 2;
// The game culls anything nearer than this depth.
constexpr float nearest_depth = 28.0f;
// The culling process's pointer into the record, and the flags word from it.
constexpr uint32_t flags_before_pointer = 0x5B4;

struct CullEntry {
    std::atomic<uint8_t> seen{0};
    std::atomic<uint8_t> in_wide_view{0};
    std::atomic<uint8_t> hidden{0};
    std::atomic<uint8_t> game_shows{0};
    std::atomic<uint8_t> draw{0};
};

std::array<CullEntry, entry_count> cull;

CullEntry* entry_of(uint64_t record) {
    const uint32_t offset = static_cast<uint32_t>(record) - player_records;
    if (offset % player_record_size != 0 || offset / player_record_size >= entry_count)
        return nullptr;
    return &cull[offset / player_record_size];
}

} // namespace

extern "C" void quarn_ws_cull_begin() {
    for (CullEntry& e : cull) {
        e.seen = 0;
        e.in_wide_view = 0;
        e.hidden = 0;
        e.game_shows = 0;
        e.draw = 0;
    }
}

extern "C" void quarn_ws_cull_test(uint8_t*, dideve_context* ctx) {
    CullEntry* e = entry_of(ctx->r19);
    if (e == nullptr)
        return;
    const float limit = ctx->f2.fl;
    const float slope = ctx->f6.fl;
    const float depth = ctx->f8.fl;
    const float vertical = ctx->f10.fl;
    const float horizontal = ctx->f18.fl;
    e->in_wide_view = depth >= nearest_depth && std::fabs(horizontal) <= limit * quarn::widescreen::wide_now() &&
                      std::fabs(vertical) <= depth * slope;
    e->hidden = 0;
}

extern "C" void quarn_ws_cull_hidden(dideve_context* ctx) {
    if (CullEntry* e = entry_of(ctx->r19))
        e->hidden = 1;
}

extern "C" void quarn_ws_cull_done(uint8_t* rdram, dideve_context* ctx) {
    CullEntry* e = entry_of(ctx->r19);
    if (e == nullptr)
        return;
    const uint32_t flags = word(rdram, static_cast<uint32_t>(ctx->r16) - flags_before_pointer);
    e->game_shows = (flags & on_screen) != 0;
    e->draw = e->game_shows.load() != 0 || (e->in_wide_view.load() != 0 && e->hidden.load() == 0);
    e->seen = 1;
}

extern "C" uint32_t quarn_ws_draw_flags(uint8_t*, uint32_t record, uint32_t flags) {
    if ((flags & on_screen) != 0 || quarn::widescreen::wide_now() <= 1.0f)
        return flags;
    const CullEntry* e = entry_of(record);
    if (e == nullptr || e->seen.load() != 1 || e->game_shows.load() != 0)
        return flags;
    return flags | static_cast<uint32_t>(e->draw.load()) << 1;
}
