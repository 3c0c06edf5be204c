// The two-screen view's own overlays: the backdrop behind its screens, and
// the route bar with "PAGE", "FLIP", "REPLAY" and "SETTINGS" along the top,
// with an optional ring that marks the last tap.
#pragma once

struct SDL_Window;

namespace quarn {

enum RouteId : int { route_none = 0, route_replay = 1, route_settings = 2, route_flip = 3, route_page = 4 };

void ds_backdrop_update(SDL_Window* window, bool show, const char* status);

// Any thread: where a tap landed (fractions of the window), and what it did
// (1 or 2) once acted on.
void ds_touch_mark(float x, float y);
void ds_touch_result(int kind);
// The route under a tap, in fractions of the window; the side does not
// change it.
int ds_touch_route_at(float x, float y, bool replay, int side);
bool ds_touch_routes_up();
void ds_touch_update(SDL_Window* window, bool routes, bool replay, int side);

} // namespace quarn
