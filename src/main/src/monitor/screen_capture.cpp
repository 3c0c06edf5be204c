// The capture keys' services: screenshots and report pictures of the main
// window, and the hint for clips.
#include <quarn/capture.hpp>

#include <quarn/notices.hpp>

#include <dideve/config_path.hpp>

#include "window_picture.hpp"

void quarn::capture_screenshot() { capture_screenshot_with(window_png, dideve::get_config_path(), post_status); }
void quarn::capture_clip_toggle() { post_status(clip_hint()); }
void quarn::capture_report_pictures() { capture_report_pictures_with(window_png, dideve::get_config_path()); }
bool quarn::clip_recording() { return false; }
void quarn::capture_shutdown() {}
