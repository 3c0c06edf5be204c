/*
 * Starts one sync server for the whole test program and drives the Cloud Sync pages against it.
 * The global environment sets the variables before the first test runs, and the fixture's helpers
 * press buttons, wait for the job and tick so that its result is taken.
 */
#include "cloud_fixture.hpp"

#include "job_runner.hpp"
#include "pairing.hpp"
#include "screens_state.hpp"
#include "sync_environment.hpp"

#include <sync_screens/save_sync_screens.hpp>

#include <velmor_test/waits.hpp>

#include <cstdlib>
#include <memory>

namespace screens_test {

namespace {

std::unique_ptr<velmor_test::CloudSyncTestServer> server;

class ServerEnvironment : public testing::Environment {
public:
    void SetUp() override {
        setenv("SSL_CERT_FILE", velmor_test::CloudSyncTestServer::trust_file(), 1);
        server = std::make_unique<velmor_test::CloudSyncTestServer>();
        // Must be set before anything calls `sync_server`, which keeps the first address it reads.
        setenv("QUARN_SYNC_SERVER", server->base().c_str(), 1);
    }
    void TearDown() override { server.reset(); }
};

// GoogleTest takes ownership of the environment and deletes it.
[[maybe_unused]] testing::Environment* const registered = testing::AddGlobalTestEnvironment(new ServerEnvironment);

} // namespace

velmor_test::CloudSyncTestServer& cloud_server() { return *server; }

// The job has to end and its result be taken before the handler is removed, or either could spill
// into the next test, which shares this server.
void CloudScreens::TearDown() {
    quarn::sync_screens::stop_pairing(false);
    EXPECT_TRUE(velmor_test::wait_until([] { return !quarn::sync_screens::job_running.load(); }));
    tick();
    cloud_server().intercept(nullptr);
    Screens::TearDown();
}

void CloudScreens::finish_job() {
    ASSERT_TRUE(velmor_test::wait_until([] { return !quarn::sync_screens::job_running.load(); }));
    tick();
}

void CloudScreens::press_and_finish(const std::string& label) {
    press(label);
    finish_job();
}

// Also leaves `device` as the one in use.
quarn::savesync::cloud::State CloudScreens::state(char device) {
    use_device(device);
    return quarn::sync_screens::state_with_code();
}

void CloudScreens::turns_on() {
    quarn::save_sync_open_cloud();
    tick();
    ASSERT_EQ(page(), quarn::sync_screens::cloud_off);
    press_and_finish("Turn On Cloud Sync");
    ASSERT_EQ(page(), quarn::sync_screens::cloud_turned_on) << statuses.size();
    press("Done");
}

} // namespace screens_test
