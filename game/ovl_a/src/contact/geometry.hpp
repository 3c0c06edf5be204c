// Points and segments in console RAM as three floats (x, y, z), and the
// tests of player contact on them: a segment lengthened at both ends, the
// parameter of a point's projection on a line, and whether two segments
// come within a reach.
#pragma once

#include "../ovl_a_code.hpp"

namespace ovl_a::contact {

struct Point {
    float x;
    float y;
    float z;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator*(float s, Point a) { return {s * a.x, s * a.y, s * a.z}; }
inline float dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Point read_point(uint8_t* rdram, uint32_t address);
void write_point(uint8_t* rdram, uint32_t address, Point point);

struct Segment {
    Point start;
    Point end;
};

// P to Q lengthened by `before` beyond P and `after` beyond Q. Equal points
// have no direction and stay as they are.
Segment lengthened(Point p, Point q, float before, float after);

// Where X's projection falls on line PQ: 0 at P, 1 at Q; 0 when P and Q are
// one point.
float projection(Point p, Point q, Point x);

// Whether segments one and two come within `reach` of each other.
bool segments_meet(Segment one, Segment two, float reach);

} // namespace ovl_a::contact
