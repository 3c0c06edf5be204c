// A route's polyline cut into flat primitives lying just above the field: a
// quad per leg with mitred joins, filler triangles where a corner is too
// sharp to mitre, and an arrow head at the end.
#include <presentation/play_art.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace playart {

namespace {

constexpr float merge_distance = 0.5f;
constexpr float head_share = 0.6f;
// Below this cosine between a corner's bisector and a leg's normal the
// mitre would reach too far, and the corner gets filler triangles instead.
constexpr float mitre_limit = 0.5f;
constexpr float degenerate = 0.001f;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
float dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
float length(Point a) { return std::sqrt(dot(a, a)); }

// The offset of a leg's end at its join with a neighbouring leg: the mitre
// along the bisector when the corner allows one, else the leg's own normal.
Point join_offset(Point normal, Point other, float half_width) {
    const Point m = normal + other;
    const float size = length(m);
    if (size < degenerate)
        return normal * half_width;
    const Point u = m * (1.0f / size);
    const float c = dot(u, normal);
    return c >= mitre_limit ? u * (half_width / c) : normal * half_width;
}

Vertex at(Point p, float lift, uint32_t rgba) { return {p.x, lift, p.y, rgba}; }

// A quad is drawn as the triangles (0, 1, 2) and (1, 3, 2), a triangle as
// (0, 1, 2).
void add_prim(std::vector<Prim>& prims, std::initializer_list<Vertex> vertices) {
    static constexpr uint8_t order[2][3] = {{0, 1, 2}, {1, 3, 2}};
    Prim prim;
    for (const Vertex& v : vertices)
        prim.vertices[prim.vertex_count++] = v;
    prim.triangle_count = prim.vertex_count == 4 ? 2 : 1;
    std::copy_n(&order[0][0], 3 * prim.triangle_count, &prim.triangles[0][0]);
    prims.push_back(prim);
}

} // namespace

void ribbon(const std::vector<Point>& points, uint32_t rgba, const Style& style, std::vector<Prim>& prims) {
    std::vector<Point> kept;
    for (const Point& p : points) {
        if (kept.empty() || length(p - kept.back()) > merge_distance)
            kept.push_back(p);
    }
    if (kept.size() < 2)
        return;
    const Point tip = kept.back();
    const Point before = kept[kept.size() - 2];
    const float last_length = length(tip - before);
    const float head = std::min(style.head_length, head_share * last_length);
    kept.back() = tip - (tip - before) * (head / std::max(last_length, 0.0001f));

    const std::size_t segments = kept.size() - 1;
    std::vector<Point> normals(segments);
    for (std::size_t s = 0; s < segments; ++s) {
        const Point d = kept[s + 1] - kept[s];
        const Point unit = d * (1.0f / std::max(length(d), 0.0001f));
        normals[s] = {-unit.y, unit.x};
    }
    const float hw = style.half_width;
    for (std::size_t s = 0; s < segments; ++s) {
        const Point start_offset = s == 0 ? normals[s] * hw : join_offset(normals[s], normals[s - 1], hw);
        const Point end_offset = s + 1 == segments ? normals[s] * hw : join_offset(normals[s], normals[s + 1], hw);
        add_prim(prims,
                 {at(kept[s] + start_offset, style.lift, rgba), at(kept[s] - start_offset, style.lift, rgba),
                  at(kept[s + 1] + end_offset, style.lift, rgba), at(kept[s + 1] - end_offset, style.lift, rgba)});
        if (s + 1 == segments)
            continue;
        const Point m = normals[s] + normals[s + 1];
        if (length(m) >= degenerate && dot(normals[s], m) / length(m) >= mitre_limit)
            continue;
        const Point corner = kept[s + 1];
        for (const float w : {1.0f, -1.0f})
            add_prim(prims, {at(corner, style.lift, rgba), at(corner + normals[s] * (w * hw), style.lift, rgba),
                             at(corner + normals[s + 1] * (w * hw), style.lift, rgba)});
    }
    const Point base = kept.back();
    const Point n_last = normals.back();
    add_prim(prims, {at(base + n_last * style.head_half_width, style.lift, rgba),
                     at(base - n_last * style.head_half_width, style.lift, rgba), at(tip, style.lift, rgba)});
}

} // namespace playart
