// The product's own addresses that the setup screens show: where a phone
// gets the app, the page with every step, the sideloading tool's page and
// the Android package's name.
#pragma once

namespace quarn::firstrun {

inline constexpr const char* download_page = "https://velmor.app/get";
inline constexpr const char* start_page = "velmor.app/start";
inline constexpr const char* sideloading_tool_page = "sideloadly.io";
inline constexpr const char* android_package = "app.velmor.quarn";

} // namespace quarn::firstrun
