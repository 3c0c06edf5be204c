#include <quarn/device_sending.hpp>

// This build cannot build phone apps or send to another device: nothing is
// available, every send does nothing, and the state is a finished failure.
bool quarn::device_kits_available() { return false; }
bool quarn::iphone_kit_available() { return false; }
bool quarn::iphone_ipa_available() { return false; }
bool quarn::android_kit_available() { return false; }
void quarn::save_iphone_ipa() {}
void quarn::save_android_apk() {}

int quarn::device_send_state() { return send_failed; }
std::string quarn::device_send_message() { return "This device can't send to another."; }
std::string quarn::device_send_progress() { return {}; }
std::filesystem::path quarn::device_send_folder() { return {}; }
std::string quarn::device_send_problem() { return {}; }

std::string quarn::ps5_last_address() { return {}; }
void quarn::send_to_ps5(const std::string&) {}
void quarn::send_to_ps5(const std::string&, bool) {}
std::string quarn::ps5_stable_label() { return {}; }
bool quarn::ps5_stable_tested() { return false; }
bool quarn::ps5_beta_available() { return false; }

void quarn::send_to_iphone() {}
void quarn::send_to_android() {}
void quarn::send_to_android_replacing() {}
