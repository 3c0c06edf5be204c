// Runtime switches of the presentation, changed by the development
// live-command reader and defaulted from the environment: whether the
// second screen's picture is drawn before the main screen, and how often
// the main screen (then only the UI) is redrawn while the UI is unchanged.
#pragma once

#include <atomic>
#include <cstdint>

// −1 until first resolved from "QUARN_DS_PICTURE_FIRST" / "QUARN_LEAN";
// non-zero draws the second screen first in the two-screen mode that shows
// the picture there.
extern std::atomic<int32_t> quarn_ds_picture_first;
// −1 until first resolved from "QUARN_DS_UI_EVERY" / "QUARN_LEAN": the main
// screen is drawn on one present in this many while the UI is unchanged.
extern std::atomic<int32_t> quarn_ds_ui_every;
// Counts visible UI changes, so that the main screen draws again at once.
extern std::atomic<uint32_t> quarn_ds_ui_wakes;
// Set by the UI: whether it has anything to show that the screen does not
// show already. While it answers false, the present thread's repeat of the
// last picture presents nothing; unset, every repeat is presented.
extern std::atomic<bool (*)()> quarn_ui_pending_hook;

extern "C" {
void quarn_ds_ui_wake();
void quarn_lantern_picture_first(int on);
void quarn_lantern_ui_every(int every);
}

namespace Lantern {

// The switch's value, taken from the environment at its first use (and again
// after −1 is stored through the live command).
int32_t resolvePictureFirst();
int32_t resolveUiEvery();

} // namespace Lantern
