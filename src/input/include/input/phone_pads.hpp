// Phones as controllers: a small HTTP server on the local network serves the
// controller page, whose WebSocket drives one of four phone slots; each slot
// with a phone is a virtual game controller named "Phone 1" to "Phone 4"
// that the ports take like any controller.
#pragma once

#include <cstdint>
#include <string>

namespace quarn {

// UI thread, by the "phone_controllers" setting. Asking for the state the
// server is already in does nothing.
void phone_pads_enable(bool on);
// The address phones open, with this start's game id; empty while the
// server is off or the device has no local address.
std::string phone_pads_url();
// The UI tick's step: phone slots become virtual controllers and their
// menu commands requests.
void phone_pads_update();
// Slots a phone is connected to now.
int phone_count();
// Whether the controller (its SDL joystick instance id) is a phone's. Any
// thread.
bool is_phone_pad(int32_t instance);

} // namespace quarn
