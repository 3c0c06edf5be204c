// Custom routes: the heading and distance between two grid points, and a
// player's waypoints compiled into the route command list the match runs.
#include "route_compiler.hpp"

#include <resumable/resumable.hpp>

#include <cmath>

using namespace main_segment;

namespace {

constexpr float no_distance = 0.01f;
constexpr float distance_scale = std::bit_cast<float>(0x3F68BA2Eu);
constexpr int32_t turn_units = 1024;
constexpr int32_t half_turn = 512;
constexpr uint32_t angle_mask = 0x3FF;

// Waypoint flags.
constexpr uint16_t flag_cut = 0x01;
constexpr uint16_t flag_hook = 0x02;
constexpr uint16_t flag_last_action = 0x08;
constexpr uint16_t flag_delay = 0x10;
constexpr uint16_t flag_mark = 0x20;
constexpr uint16_t flag_block = 0x40;
constexpr uint16_t flag_end = 0x80;
constexpr uint16_t end_mask = flag_end | flag_last_action;

// Commands.
constexpr uint32_t command_start = 1;
constexpr uint32_t command_face = 2;
constexpr uint32_t command_run = 4;
constexpr uint32_t command_end = 5;
constexpr uint32_t command_action_end = 8;
constexpr uint32_t command_cut = 9;
constexpr uint32_t command_turn = 10;
constexpr uint32_t command_delay = 11;
constexpr uint32_t command_delay_end = 12;
constexpr uint32_t command_mark = 13;
constexpr uint32_t command_hook = 14;
constexpr uint32_t command_block = 16;

// Frame of the heading: the first coordinate's difference, read after the
// arc cosine.
constexpr uint32_t heading_frame_size = 0x18;
constexpr uint32_t heading_d0 = 0x10;

// Frame of the compiler.
constexpr uint32_t route_frame_size = 0x40;
constexpr uint32_t route_waypoint = 0x10; // waypoint k
constexpr uint32_t route_start = 0x14;    // the list's first word
constexpr uint32_t route_next = 0x18;     // where the next word goes
constexpr uint32_t route_previous = 0x1C; // P
constexpr uint32_t route_delay = 0x20;    // D
constexpr uint32_t route_cut_seen = 0x24; // S
constexpr uint32_t route_delay_seen = 0x28;
constexpr uint32_t route_mirror = 0x2C;
constexpr uint32_t route_more = 0x30;

struct Difference {
    int32_t d0;
    int32_t d1;
};

Difference difference(uint8_t* rdram, uint32_t a, uint32_t b) {
    return {static_cast<int32_t>(byte(rdram, b)) - static_cast<int32_t>(byte(rdram, a)),
            static_cast<int32_t>(byte(rdram, b + 1)) - static_cast<int32_t>(byte(rdram, a + 1))};
}

float length(Difference d) { return std::sqrt(static_cast<float>(d.d0 * d.d0 + d.d1 * d.d1)); }

uint16_t flags_of(uint8_t* rdram, uint32_t waypoint) { return half(rdram, waypoint + custom_play::waypoint_flags); }

int32_t signed_angle(int32_t angle) {
    const int32_t folded = angle & static_cast<int32_t>(angle_mask);
    return folded > half_turn ? folded - turn_units : folded;
}

void emit(uint8_t* rdram, dideve_context* ctx, std::initializer_list<uint32_t> words) {
    for (uint32_t value : words) {
        word(rdram, frame_word(rdram, ctx, route_next)) = value;
        frame_word(rdram, ctx, route_next) += 4;
    }
}

uint32_t written(uint8_t* rdram, dideve_context* ctx) {
    return (frame_word(rdram, ctx, route_next) - frame_word(rdram, ctx, route_start)) / 4;
}

uint32_t grid_distance(uint8_t* rdram, uint32_t a, uint32_t b) {
    return static_cast<uint32_t>(truncate_to_word(length(difference(rdram, a, b)) * distance_scale + 0.5f));
}

// The speeds of a cut by the sharpness of its turn, slower after a first
// cut of the route.
void emit_cut(uint8_t* rdram, dideve_context* ctx, int32_t turn, uint32_t cut_heading) {
    const int32_t m = turn < 0 ? -turn : turn;
    const bool again = frame_word(rdram, ctx, route_cut_seen) != 0;
    uint32_t a = 0;
    uint32_t b = 0;
    if (m > 255) {
        a = again ? 45 : 70;
        b = again ? 30 : 45;
    } else if (m >= 128) {
        a = again ? 45 : 55;
        b = again ? 30 : 45;
    } else {
        a = again ? 20 : 35;
        b = again ? 30 : 45;
    }
    frame_word(rdram, ctx, route_cut_seen) = 1;
    emit(rdram, ctx, {command_cut, 10, cut_heading, a, b});
}

void emit_run(uint8_t* rdram, dideve_context* ctx, uint32_t distance) {
    uint32_t& delay = frame_word(rdram, ctx, route_delay);
    if (delay == 0) {
        emit(rdram, ctx, {command_run, distance});
    } else if (as_signed(delay) > as_signed(distance)) {
        emit(rdram, ctx, {command_run, distance});
        delay -= distance;
    } else {
        emit(rdram, ctx, {command_run, delay, command_delay_end});
        if (distance != delay)
            emit(rdram, ctx, {command_run, distance - delay});
        delay = 0;
    }
}

// One segment from waypoint k to k + 1, its heading h already known; notes
// in the frame whether another segment follows.
void compile_segment(uint8_t* rdram, dideve_context* ctx, int32_t heading) {
    const uint32_t from = frame_word(rdram, ctx, route_waypoint);
    const uint32_t to = from + custom_play::waypoint_size;
    const uint16_t flags = flags_of(rdram, from);
    const int32_t h = frame_word(rdram, ctx, route_mirror) != 0 ? -heading : heading;
    const int32_t previous = as_signed(frame_word(rdram, ctx, route_previous));
    int32_t turn = signed_angle(h - previous);
    const int32_t sharpness = turn < 0 ? -turn : turn;
    const auto cut_heading = static_cast<uint32_t>(signed_angle(sharpness <= 256 ? 2 * previous - h : previous));
    const uint32_t distance = grid_distance(rdram, from, to);

    if ((flags & flag_delay) != 0) {
        if (frame_word(rdram, ctx, route_delay) == 0)
            emit(rdram, ctx, {command_delay});
        frame_word(rdram, ctx, route_delay) += frame_word(rdram, ctx, route_delay_seen) == 0 ? 10 : 6;
        frame_word(rdram, ctx, route_delay_seen) = 1;
    } else if ((flags & flag_cut) != 0) {
        emit_cut(rdram, ctx, turn, cut_heading);
    } else if ((flags & flag_hook) != 0) {
        emit(rdram, ctx, {command_hook, 10, cut_heading, 25, 30});
    } else if ((flags & flag_block) != 0) {
        emit(rdram, ctx, {command_block, 20});
        turn += 1;
    } else if ((flags & flag_last_action) != 0) {
        emit(rdram, ctx, {command_action_end});
    } else if (written(rdram, ctx) > 1 && sharpness > 63) {
        emit(rdram, ctx, {command_turn, cut_heading, turn > 255 ? 45u : 30u, 0});
    }
    if (turn != 0 || written(rdram, ctx) == 1) {
        emit(rdram, ctx, {command_face, static_cast<uint32_t>(h)});
        frame_word(rdram, ctx, route_previous) = static_cast<uint32_t>(h);
    }
    if ((flags & flag_mark) != 0)
        emit(rdram, ctx, {command_mark});
    emit_run(rdram, ctx, distance);

    const bool stop = (flags & (flag_last_action | flag_end)) != 0 || (flags_of(rdram, to) & end_mask) == flag_end;
    frame_word(rdram, ctx, route_waypoint) = to;
    frame_word(rdram, ctx, route_more) = stop ? 0 : 1;
}

} // namespace

namespace main_segment {

// A route ends within a player's eight waypoints when waypoint 0 is an end
// marker or some segment before the last waypoint stops it.
bool route_ends_in_bounds(uint8_t* rdram, uint32_t first) {
    if ((flags_of(rdram, first) & end_mask) == flag_end)
        return true;
    for (uint32_t k = 0; k + 1 < custom_play::waypoint_count; ++k) {
        const uint32_t from = first + custom_play::waypoint_size * k;
        const uint32_t to = from + custom_play::waypoint_size;
        if ((flags_of(rdram, from) & (flag_last_action | flag_end)) != 0 ||
            (flags_of(rdram, to) & end_mask) == flag_end)
            return true;
    }
    return false;
}

} // namespace main_segment

// a0, a1 waypoints A and B; v0 the heading from A to B, -511 to 512.
extern "C" void func_80250D30(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80250D30, 0x80250D30) {
        {
            const Difference d = difference(rdram, low(ctx->r4), low(ctx->r5));
            const float r = length(d);
            if (r < no_distance) {
                set_result(ctx, 0);
                return;
            }
            open_frame(ctx, heading_frame_size);
            frame_word(rdram, ctx, heading_d0) = static_cast<uint32_t>(d.d0);
            ctx->f12.fl = static_cast<float>(d.d1) / r;
        }
        QUARN_CALL(arc_cosine, func_80281324);
        {
            int32_t h = as_signed(low(ctx->r2));
            if (as_signed(frame_word(rdram, ctx, heading_d0)) > 0)
                h = -h;
            close_frame(ctx, heading_frame_size);
            set_result(ctx, static_cast<uint32_t>(signed_angle(h)));
        }
    }
}

// a0, a1 waypoints A and B; v0 the distance in route units.
extern "C" void func_80250CA4(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, grid_distance(rdram, low(ctx->r4), low(ctx->r5)));
}

// a0 the first waypoint, a1 the list; v0 the words written. A route with no
// end within its eight waypoints would run on into the next player's; it is
// refused, and its list is the start and the end alone.
extern "C" void func_80250884(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80250884, 0x80250884) {
        {
            const uint32_t first = low(ctx->r4);
            const uint32_t list = low(ctx->r5);
            open_frame(ctx, route_frame_size);
            frame_word(rdram, ctx, route_waypoint) = first;
            frame_word(rdram, ctx, route_start) = list;
            frame_word(rdram, ctx, route_next) = list;
            frame_word(rdram, ctx, route_previous) = turn_units;
            frame_word(rdram, ctx, route_delay) = 0;
            frame_word(rdram, ctx, route_cut_seen) = 0;
            frame_word(rdram, ctx, route_delay_seen) = 0;
            frame_word(rdram, ctx, route_mirror) = byte(rdram, first) < 20 ? 1 : 0;
            const bool ends = route_ends_in_bounds(rdram, first);
            frame_word(rdram, ctx, route_more) = ends && (flags_of(rdram, first) & end_mask) != flag_end ? 1 : 0;
            emit(rdram, ctx, {command_start});
        }
        while (frame_word(rdram, ctx, route_more) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, route_waypoint),
                          frame_word(rdram, ctx, route_waypoint) + custom_play::waypoint_size);
            QUARN_CALL(heading, func_80250D30);
            compile_segment(rdram, ctx, as_signed(low(ctx->r2)));
        }
        if (frame_word(rdram, ctx, route_delay) != 0)
            emit(rdram, ctx, {command_delay_end});
        emit(rdram, ctx, {command_end});
        set_result(ctx, written(rdram, ctx));
        close_frame(ctx, route_frame_size);
    }
}
