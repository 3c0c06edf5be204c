/*
 * Plays both devices in one process: the steps find a device's env, code and state through its
 * letter, while the pak functions in the hooks are the same for both. sync reads the state from
 * disk for each pass, so a pass sees what earlier ones stored and nothing kept in memory. A device
 * gets its code either from turn_on, as A does, or from syncs_code.
 */
#include "cloud_devices.hpp"

#include <sync/cloud_setup.hpp>

#include <saves/paks.hpp>

namespace sync_test {

std::map<std::string, Bytes> files_below(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    std::error_code error;
    // With the error code, a folder that can't be opened gives an empty map instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = sync_test::read_file(entry.path());
    }
    return files;
}

void CloudDevices::TearDown() {
    // Drops the test's own answers first, so that they play no part while the devices are torn
    // down.
    server_.intercept(nullptr);
    Devices::TearDown();
}

Secrets CloudDevices::secrets(char device) const { return file_secrets(code_file(device)); }

Hooks CloudDevices::hooks(char device) const {
    Hooks hooks;
    hooks.folder_open = quarn::pak_folder_open;
    hooks.apply_now = quarn::pak_sync_apply;
    hooks.busy = quarn::pak_busy;
    hooks.secrets = secrets(device);
    return hooks;
}

State CloudDevices::state(char device) const {
    const Secrets store = secrets(device);
    return load_state(config(device), &store);
}

Outcome CloudDevices::sync(char device, bool can_ask, bool confirm_all) {
    State current = state(device);
    return sync_once(env(device), http_, server(), current, hooks(device), can_ask, confirm_all);
}

void CloudDevices::saves(char device, uint8_t marker) {
    game_saves(device, pak_with({}, marker));
    end_run();
}

State CloudDevices::a_turns_on() {
    saves('a', 1);
    State a = state('a');
    const Outcome on = turn_on(env('a'), http_, server(), a, hooks('a'));
    EXPECT_EQ(on.result, Result::pushed) << on.message;
    return a;
}

void CloudDevices::syncs_code(char device, const std::string& code) {
    // The code goes into the device's secrets, apart from the state. The state says no more than
    // that sync is on, and its untouched slot records mean nothing has synced yet.
    ASSERT_TRUE(secrets(device).put(code));
    State fresh;
    fresh.on = true;
    ASSERT_TRUE(store_state(config(device), fresh));
}

} // namespace sync_test
