// Cloud Sync's slow work, each run as one job from a button of its pages:
// turning on, joining with a code, syncing, finishing after the questions,
// the slot list, switching slots and turning off. Each leaves its outcome
// for the driver; none touches the screens' state from its thread.
#pragma once

#include <string>

namespace quarn::sync_screens {

void start_turn_on();
void start_join(const std::string& typed);
void start_sync_now();
// The questions of `asked` were answered: the plan on screen carries them.
void start_finish();
void start_slots();
void start_switch(int slot);
void start_turn_off(bool delete_copies);
// The keyboard for the 24-character code.
void open_join_keyboard();
// A sync pass that changes no page, for the quiet schedule and the
// settings' Sync Now: `looking` passes may end in questions.
void start_sync(bool looking, const std::string& kind);

} // namespace quarn::sync_screens
