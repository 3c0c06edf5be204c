// What the build fixes about the phone apps it ships: the Android app's
// package (the kit carries the same) and the pages the texts point to.
#pragma once

namespace quarn::devices {

inline constexpr const char* android_package = "app.velmor.quarn";
inline constexpr const char* start_page = "velmor.app/start";
inline constexpr const char* sideloadly_page = "https://sideloadly.io";
inline constexpr const char* apple_page = "https://www.apple.com";
inline constexpr const char* altstore_page = "https://altstore.io";
inline constexpr const char* sidestore_page = "https://sidestore.io";

} // namespace quarn::devices
