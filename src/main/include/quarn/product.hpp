// The product's names and version, shared by the start-up, the window and
// the game entry.
#pragma once

#include <velmor/build_info.hpp>

namespace quarn {

inline constexpr const char* version_string = velmor::build::version;
inline constexpr const char* program_name = "Velmor 2027";
inline constexpr const char* program_id = "Quarn2026Dideveiled";
inline constexpr const char* display_name = "Ostrel Quarn 2000";
inline constexpr const char* game_id = "quarn2000.n64.us.1.1";
inline constexpr const char* mod_game_id = "quarn2026";
// The product's start page, written without its scheme, as texts end with it.
inline constexpr const char* start_page_address = "velmor.example";

} // namespace quarn
