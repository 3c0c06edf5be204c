// The segment tests of player contact, and their functions at the console
// addresses the game calls them by.
#include "geometry.hpp"

#include <algorithm>
#include <cmath>

namespace ovl_a::contact {

namespace {

Point cross(Point a, Point b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The determinant of three vectors as rows.
float determinant(Point a, Point b, Point c) { return dot(a, cross(b, c)); }

float squared_distance(Point a, Point b) {
    const Point d = a - b;
    return dot(d, d);
}

// The point of segment `on` nearest to x's projection, its parameter kept to
// the segment.
Point clamped_projection(Segment on, Point x) {
    const float t = std::clamp(projection(on.start, on.end, x), 0.0f, 1.0f);
    return on.start + t * (on.end - on.start);
}

bool clamped(float t) { return t < 0.0f || t > 1.0f; }

// The end of a segment a clamped parameter names: its start below 0, its end
// above 1.
Point end_named(Segment segment, float t) { return t < 0.0f ? segment.start : segment.end; }

} // namespace

Point read_point(uint8_t* rdram, uint32_t address) {
    return {read_float(rdram, address), read_float(rdram, address + 4), read_float(rdram, address + 8)};
}

void write_point(uint8_t* rdram, uint32_t address, Point point) {
    write_float(rdram, address, point.x);
    write_float(rdram, address + 4, point.y);
    write_float(rdram, address + 8, point.z);
}

Segment lengthened(Point p, Point q, float before, float after) {
    const Point d = q - p;
    const float length = std::sqrt(dot(d, d));
    if (length == 0.0f)
        return {p, q};
    const Point u = (1.0f / length) * d;
    return {p - before * u, q + after * u};
}

float projection(Point p, Point q, Point x) {
    const Point d = q - p;
    const float length_squared = dot(d, d);
    if (length_squared == 0.0f)
        return 0.0f;
    return dot(x - p, d) / length_squared;
}

bool segments_meet(Segment one, Segment two, float reach) {
    const float reach_squared = reach * reach;
    const Point d1 = one.end - one.start;
    const Point d2 = two.end - two.start;
    const Point n = cross(d1, d2);
    const float n_squared = dot(n, n);
    if (std::sqrt(n_squared) == 0.0f) {
        // Parallel lines: the start of the first against the second's line.
        const float t = projection(two.start, two.end, one.start);
        return squared_distance(one.start, two.start + t * d2) <= reach_squared;
    }
    const Point w = two.start - one.start;
    const float t1 = determinant(w, d2, n) / n_squared;
    const float t2 = determinant(w, d1, n) / n_squared;
    if (!clamped(t1) && !clamped(t2))
        return squared_distance(one.start + t1 * d1, two.start + t2 * d2) <= reach_squared;
    if (!clamped(t2)) {
        const Point end = end_named(one, t1);
        return squared_distance(end, clamped_projection(two, end)) <= reach_squared;
    }
    const Point second_end = end_named(two, t2);
    if (!clamped(t1))
        return squared_distance(second_end, clamped_projection(one, second_end)) <= reach_squared;
    if (squared_distance(second_end, clamped_projection(one, second_end)) <= reach_squared)
        return true;
    const Point first_end = end_named(one, t1);
    return squared_distance(first_end, clamped_projection(two, first_end)) <= reach_squared;
}

} // namespace ovl_a::contact

using namespace ovl_a;
using namespace ovl_a::contact;

extern "C" {

// a0 P, a1 Q, a2 and a3 the two lengths as float bits; the lengthened
// segment's start and end go to the points the fifth and sixth arguments
// name.
void ovl_a_func_8031ED14(uint8_t* rdram, dideve_context* ctx) {
    const Segment segment = lengthened(read_point(rdram, low(ctx->r4)), read_point(rdram, low(ctx->r5)),
                                       bits_float(low(ctx->r6)), bits_float(low(ctx->r7)));
    write_point(rdram, incoming_argument(rdram, ctx, fifth_argument), segment.start);
    write_point(rdram, incoming_argument(rdram, ctx, sixth_argument), segment.end);
}

// a0 P, a1 Q, a2 X; f0 the parameter of X's projection on line PQ.
void ovl_a_func_8031EC7C(uint8_t* rdram, dideve_context* ctx) {
    ctx->f0.fl =
        projection(read_point(rdram, low(ctx->r4)), read_point(rdram, low(ctx->r5)), read_point(rdram, low(ctx->r6)));
}

// a0-a1 the first segment's ends, a2-a3 the second's, the fifth argument the
// reach as a float; f0 1.0 when they come within it, else 0.0.
void ovl_a_func_8031E5EC(uint8_t* rdram, dideve_context* ctx) {
    const Segment one{read_point(rdram, low(ctx->r4)), read_point(rdram, low(ctx->r5))};
    const Segment two{read_point(rdram, low(ctx->r6)), read_point(rdram, low(ctx->r7))};
    ctx->f0.fl = segments_meet(one, two, bits_float(incoming_argument(rdram, ctx, fifth_argument))) ? 1.0f : 0.0f;
}
}
