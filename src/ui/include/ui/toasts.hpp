// Short messages over the running game: the status toast, one line for
// about two and a half seconds, and the offer card, which proposes one
// action with a button, a countdown rule and a time limit. One slot each;
// a new one replaces the shown one. Everything here runs on the UI thread,
// except toast_tap, which the touch watch calls on SDL's event thread.
#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace quarn {

// While true the toast stays fully visible.
extern std::atomic<bool> held;

// "Eyebrow: title" splits at the first ": ".
void toast_show(const std::string& text);
void toast_hold(bool hold);
// The shown status is no longer so: it fades out at once, held or not.
void toast_withdraw();

// The token names the accepting button as the hint cards do ("CLEFT").
void toast_offer(const std::string& eyebrow, const std::string& title, const std::string& detail,
                 const std::string& note, const std::string& action, const std::string& token, int seconds,
                 std::function<void()> accept);
bool toast_offer_up();
// Runs the offer's callback once and starts its leave; false when none is up.
bool toast_offer_accept();
void toast_offer_close();

// A finger went down at these pixels of the window's drawable; true when a
// card took it.
bool toast_tap(float x, float y);

// Each UI tick: animation, time-outs, clicks and taps on the offer.
void toast_update();

} // namespace quarn
