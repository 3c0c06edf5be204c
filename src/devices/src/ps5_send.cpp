// The builder's PS5 target: the kit and the address checked, the transfer
// run with the shared progress record, and its outcome told in one
// sentence.
#include "jobs.hpp"
#include "kits.hpp"
#include "phone_setup.hpp"
#include "ps5_transfer.hpp"
#include "send_jobs.hpp"
#include "tcp.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace quarn::devices {
namespace {

void print_line(const std::string& line) { std::fprintf(stderr, "[ps5] %s\n", line.c_str()); }

// The console's FTP server takes anyone: the user is told once that the
// copy travels unauthenticated over the local network.
void tell_unauthenticated_once() {
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) {
        print_line("the PS5's FTP server and loader take anyone on the network: this copy is not authenticated");
    }
}

// Only a console on the user's own network is sent to; anything else is
// refused before a connection is made.
bool address_usable(const std::string& address) {
    uint32_t parsed = 0;
    if (!parse_ipv4(address, parsed)) {
        set_message("\"" + address +
                    "\" isn't a PS5 address. Type it as four numbers, such as 192.168.1.20 "
                    "(Settings → Network on the PS5).");
        return false;
    }
    if (!local_network_address(parsed)) {
        set_message("Velmor only sends to a PS5 on your own network, and " + address +
                    " isn't a local address. Check the address (Settings → Network on the PS5).");
        return false;
    }
    return true;
}

void port_from_environment(const char* name, int32_t& port) {
    if (const char* value = std::getenv(name)) {
        port = std::atoi(value);
    }
}

std::string success_message(const ps5::Result& result) {
    std::string message = !result.started         ? "Velmor is on the PS5. Start it from the home screen."
                          : result.log_moved == 0 ? "Velmor is on the PS5. If the PS5 still shows the old game, close "
                                                    "it and open Velmor from the home screen."
                                                  : "Velmor is starting on your PS5.";
    if (!result.rom_setup_ok) {
        message += " The ROM or the setup didn't copy: send again to finish.";
    } else if (result.kept_setup) {
        message += " The PS5 kept its own Season and Rules settings.";
    }
    return message;
}

} // namespace

bool send_ps5(const std::string& typed) {
    const fs::path kit = ps5_build_folder(ps5_beta_chosen());
    std::error_code error;
    if (kit_folder().empty() || !fs::is_directory(kit / "PPSA00417", error) ||
        !regular_file_exists(kit / "launch.elf")) {
        set_message("This build has no PS5 kit (make device-kits)");
        return false;
    }
    const std::string address = trim(typed);
    if (!address_usable(address)) {
        return false;
    }
    tell_unauthenticated_once();
    ps5::Job job;
    job.address = address;
    port_from_environment("QUARN_PS5_FTP_PORT", job.ftp_port);
    port_from_environment("QUARN_PS5_LOADER_PORT", job.loader_port);
    job.app_dir = kit / "PPSA00417";
    job.payload = kit / "launch.elf";
    job.rom = stored_rom_path();
    job.rom_name = stored_rom_path().filename().string();
    job.season_pak = season_pack_file();
    job.setup_files = setup_files();
    const ps5::Result result = ps5::send(job, send_progress(), print_line);
    switch (result.status) {
    case ps5::no_login:
        set_message("Nothing answered at " + address +
                    ". Check the address (Settings → Network on the PS5) and that the PS5 is on and on the same "
                    "network.");
        return false;
    case ps5::refused:
        set_message("The PS5 at " + address + " answered, but its FTP server didn't: is etaHEN running?");
        return false;
    case ps5::stopped_at_game_file:
        set_message("The PS5 copy stopped at " + result.detail + ". Try again: what's already there is kept.");
        return false;
    default:
        set_message(success_message(result));
        return true;
    }
}

} // namespace quarn::devices
