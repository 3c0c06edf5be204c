// The phone-pad server running on loopback for one test, with the program
// around it and the UI tick at hand.
#pragma once

#include "phone_client.hpp"
#include "support/neighbours.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace phone_test {

class PhoneServer : public testing::Test {
protected:
    void SetUp() override;
    // Stops the server and frees every phone slot and its controller for
    // the next test.
    void TearDown() override;

    // The page's own address on loopback, with this start's game id.
    std::string page_path() const;
    std::string socket_path(const std::string& phone_id) const;
    // What a browser sends with a page of this server.
    std::string browser_headers() const;

    PortLock lock;
    input_test::Neighbours neighbours;
    int port = 0;
};

// One pass of the UI tick's controller step, SDL's events handed on.
void tick();
// Runs the UI tick's controller step until `done` holds; false after the
// patient bound.
bool tick_until(const std::function<bool()>& done);
// The phone's next text frame, with the UI tick running meanwhile.
std::string next_text_ticking(WebSocketClient& phone);

} // namespace phone_test
