// Per controller model, whether the face buttons act by position or by
// their printed Nintendo letters (kept in "pad_layouts.txt"), and which
// family of button pictures each port shows.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

namespace quarn::ports {

enum LayoutChoice : int { layout_auto = 0, layout_playstation = 1, layout_xbox = 2, layout_switch = 3 };

// "pad_layouts.txt": one "GUID choice" pair per line. Reading stops at the
// first pair that does not read; choices outside 0 to 3 are skipped; a
// later pair for a GUID wins. Writing keeps every choice but "Auto".
std::map<std::string, int> parse_layout_file(const std::string& text);
std::string format_layout_file(const std::map<std::string, int>& choices);

// The glyph family of an SDL controller type, -1 when unrecognised.
int family_of_type(SDL_GameControllerType type);
// QUARN_PAD_FAMILY's "player:family" items; -2 where nothing is forced.
void parse_forced_families(const char* text, int (&forced)[4]);

// The port scan's last step, under pads_mutex: face swapping, glyph
// families, the icon mode and the binding glyph style.
void reconcile_ports();

// Whether this joystick's face buttons act by the printed letters; read by
// the controller's binding values.
bool face_swapped(int32_t instance_id);
// A face button's partner: A and B, X and Y exchange.
int face_partner(int button);

} // namespace quarn::ports
