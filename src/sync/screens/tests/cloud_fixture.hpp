// The Cloud Sync screens against one sync server on loopback for the whole
// test program: the program reads its server's address once a run, so the
// server starts before the first test and every test shares it.
#pragma once

#include "screens_fixture.hpp"

#include <sync/cloud_state.hpp>

#include <cloud_sync_test_server.hpp>

namespace screens_test {

velmor_test::CloudSyncTestServer& cloud_server();

class CloudScreens : public Screens {
protected:
    void TearDown() override;

    // Waits for the running job and takes its result in the next tick.
    void finish_job();
    // Presses a button that starts a job and waits for its page to move on.
    void press_and_finish(const std::string& label);
    quarn::savesync::cloud::State state(char device);
    // The device turns Cloud Sync on through its pages and ends on the
    // Cloud Sync page.
    void turns_on();
};

} // namespace screens_test
