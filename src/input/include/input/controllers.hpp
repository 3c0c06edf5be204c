// The console's four controller ports and the SDL game controllers on them:
// hot-plug, port assignment remembered across replugs, greeting,
// identifying and swapping, descriptions, the development virtual pads, and
// the UI tick's controller step. Ports are 0 to 3 in code and "player 1" to
// "player 4" in texts; port 0 always counts as connected, since it also
// carries the keyboard and the touch controls.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace quarn {

// Once, from the graphics set-up after SDL is initialised: sizes the virtual
// pad slots from QUARN_VIRTUAL_PADS and asks for the first ones.
void controllers_init();
// The UI tick's controller step (UI thread only).
void controllers_update();

bool port_connected(int port);
// The first port whose controller has this joystick instance id, or -1.
int port_of_joystick(int instance_id);
// UI thread only: the controller of the first pad on the port, or null.
SDL_GameController* pad_on_port(int port);
// The port whose controller most recently pressed a new button.
int menu_owner_port();
// White LED and a strong 400 ms rumble on every controller of the port.
void identify_port(int port);
void swap_ports(int a, int b);
// One line per port for the Controllers tab and the launcher's footer.
std::array<std::string, 4> port_descriptions();
// Any thread: a virtual pad request for slot `number` (1-based), carried
// out by the next controller step.
void dev_virtual_pad(bool add, int number);

// The glyph families of button pictures.
enum GlyphFamily : int { glyphs_playstation = 0, glyphs_xbox = 1, glyphs_switch = 2, glyphs_n64 = 3 };

// The face-button layout of the controllers on a port: "Auto",
// "PlayStation", "Xbox" or "Switch"; empty when the port has no controller.
std::string port_layout(int port);
void port_layout_next(int port);
// Choices outside 0 to 3 change nothing.
void port_layout_set(int port, int choice);
// The glyph family a port's button pictures use.
int port_glyph_family(int port);

// The runtime's rumble callback: the game switched a port's motor.
void port_set_rumble(int port, bool on);
// Every vertical interrupt: the smoothed rumble level of each port sent to
// its controllers.
void ports_update_rumble();
bool port_rumbling(int port);

} // namespace quarn
