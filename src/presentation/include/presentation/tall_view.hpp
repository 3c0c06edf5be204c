// The tall view's answers to the controllers' receiver icons: whether the
// picture is the tall one, where a point of the game's screen lands on it,
// and which window row a row of the tall picture is shown at.
#pragma once

#include <cstdint>

extern "C" {
// Non-zero while the tall view is on.
int32_t quarn_tall_2d();
// The window pixel row of a row of the tall picture, y 0 at its top to 1
// at its bottom.
float quarn_tall_window_y(int width, int height, float y);
// A point of the game's 4:3 screen (-1..1 both ways, y up) met with the
// ground at `height`, raised by `lift` and seen through the tall camera, on
// the same scales; false while either camera is missing or the point lies
// behind the tall camera.
bool quarn_tall_carry(float* x_out, float* y_out, float x, float y, float height, float lift);
}
