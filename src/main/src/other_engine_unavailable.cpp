#include <quarn/other_engine.hpp>

// No other engine is installed beside this build: nothing is handed over,
// there is nothing to switch to, and the program is not started again.
bool quarn::other_engine_available() { return false; }
std::string quarn::other_engine_title() { return "Classic Quarn"; }
bool quarn::engines_share_rom() { return false; }
bool quarn::other_engine_has_rom() { return false; }
void quarn::experience_started() {}
void quarn::experience_switch() {}
void quarn::experience_exec(char**) {}
bool quarn::experience_hand_over(const std::filesystem::path&) { return false; }
void quarn::relaunch_self(char**) {}
