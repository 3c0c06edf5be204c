// Two devices that sync through a Cloud Sync server on loopback: each keeps
// its code in a file of its own app folder and lends the Controller Pak
// code of the running program as the pass's hooks; requests go through the
// program's HTTP client.
#pragma once

#include "devices.hpp"

#include <sync/cloud_pass.hpp>
#include <sync/cloud_platform.hpp>

#include <cloud_sync_test_server.hpp>
#include <environment_override.hpp>

#include <map>

namespace sync_test {

using namespace quarn::savesync::cloud;
using velmor_test::CloudCall;
using velmor_test::CloudReply;
using velmor_test::CloudSyncTestServer;

// Every file below a folder, by path relative to it.
std::map<std::string, Bytes> files_below(const fs::path& folder);

class CloudDevices : public Devices {
protected:
    void TearDown() override;

    Secrets secrets(char device) const;
    Hooks hooks(char device) const;
    State state(char device) const;
    std::string server() const { return server_.base(); }
    // A pass as Sync Now runs it (or as the quiet schedule does).
    Outcome sync(char device, bool can_ask = true, bool confirm_all = false);
    // The game saves a new pak, and the run ends so the save is settled.
    void saves(char device, uint8_t marker);
    // A has saves and turns Cloud Sync on: they go up to slot 1.
    State a_turns_on();
    // The device is on with the code and has synced nothing yet.
    void syncs_code(char device, const std::string& code);
    fs::path code_file(char device) const { return config(device) / "cloud_sync_code"; }

    lantern_test::EnvironmentOverride trust_{"SSL_CERT_FILE", CloudSyncTestServer::trust_file()};
    CloudSyncTestServer server_;
    Http http_ = platform_http();
};

} // namespace sync_test
