// The start operations the builder screens and the live command file call.
#include "jobs.hpp"
#include "kits.hpp"
#include "send_jobs.hpp"

#include <quarn/device_sending.hpp>
#include <quarn/ps5_progress.hpp>

#include <atomic>
#include <cstdio>
#include <fstream>

namespace {

// Atomic because the starting call writes it while the send job reads it on the worker through
// ps5_beta_chosen.
std::atomic<bool> beta{false};

} // namespace

// One object for the whole program, built on the first call, so the sender and the screens see the
// same progress.
quarn::ps5::Progress& quarn::devices::send_progress() {
    static ps5::Progress progress;
    return progress;
}

bool quarn::devices::ps5_beta_chosen() { return beta; }

std::string quarn::device_send_progress() { return devices::send_progress().text(); }

// The address is remembered, and the build chosen, even when a send is
// already running.
void quarn::send_to_ps5(const std::string& address, bool use_beta) {
    // The path is empty when no data folder is set up; the address is then used but not
    // remembered.
    if (!devices::ps5_address_file().empty()) {
        std::ofstream(devices::ps5_address_file(), std::ios::trunc) << address;
    }
    beta = use_beta;
    std::fprintf(stderr, "[ps5] sending the %s build\n", use_beta ? "beta (untested on a PS5)" : "stable");
    // The address is captured by copy, since the job may run after the caller's string is gone.
    devices::start_job([address] { return devices::send_ps5(address); });
}

void quarn::send_to_ps5(const std::string& address) { send_to_ps5(address, false); }

void quarn::send_to_iphone() {
    // Runs as a job only to deliver its message through the same channel as the other sends.
    devices::start_job([] {
        devices::set_message(
            "Sending straight to an iPhone needs a Mac with Xcode: save the iPhone app (.ipa) instead");
        return false;
    });
}

void quarn::save_iphone_ipa() { devices::start_job(devices::save_iphone_package); }
void quarn::save_android_apk() { devices::start_job(devices::save_android_package); }
void quarn::send_to_android() {
    devices::start_job([] { return devices::send_android_usb(false); });
}
// Unlike send_to_android, this uninstalls the app first, which also removes its data from the
// device.
void quarn::send_to_android_replacing() {
    devices::start_job([] { return devices::send_android_usb(true); });
}
