// Building phone apps with the user's ROM inside and sending them, or the
// game, to a device: the one interface the product's screens call.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

// Send states as the screens read them: 0 before the first send since the
// program started, 1 while one runs; lower values mean not finished.
inline constexpr int send_idle = 0;
inline constexpr int send_running = 1;
inline constexpr int send_finished = 2;
inline constexpr int send_failed = 3;

bool iphone_kit_available();
bool iphone_ipa_available();
bool android_kit_available();
void save_iphone_ipa();
void save_android_apk();

int device_send_state();
// Shown once the send is finished.
std::string device_send_message();
// Polled about once a second while the send is not finished.
std::string device_send_progress();
std::filesystem::path device_send_folder();
std::string device_send_problem();

std::string ps5_last_address();
void send_to_ps5(const std::string& address);
void send_to_ps5(const std::string& address, bool beta);
std::string ps5_stable_label();
bool ps5_stable_tested();
bool ps5_beta_available();

void send_to_iphone();
void send_to_android();
void send_to_android_replacing();

} // namespace quarn
