/*
 * Drives the program's own server and controller step for one test at a time. Set-up turns the
 * phone pads on and notes the port; the tests then wait through tick_until, which runs the
 * controller step before each check. The server, slots and ports are state of the whole process,
 * so teardown empties them in order: connections, slots, controllers.
 */
#include "phone_fixture.hpp"

#include "phone_server.hpp"
#include "phone_slots.hpp"
#include "support/sdl_environment.hpp"

#include <input/controllers.hpp>
#include <input/phone_pads.hpp>
#include <velmor_test/waits.hpp>

#include <chrono>

namespace phone_test {
namespace {

// The variable exists to make the call during static initialization, before the tests run;
// googletest owns and deletes the environment.
const testing::Environment* const sdl_environment =
    testing::AddGlobalTestEnvironment(new input_test::SdlEnvironment("dummy", 0));

} // namespace

void tick() {
    quarn::controllers_update();
    SDL_JoystickUpdate();
    // The queue is emptied so that events do not pile up over many ticks.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool tick_until(const std::function<bool()>& done) {
    return velmor_test::wait_until([&] {
        tick();
        return done();
    });
}

std::string next_text_ticking(WebSocketClient& phone) {
    std::string text = "(no text frame)";
    tick_until([&] {
        // The short wait lets ticks go on between reads. Any frame ends the loop, and one that is
        // not text leaves the placeholder.
        const auto frame = phone.next_frame(std::chrono::milliseconds(10));
        if (frame && frame->opcode == quarn::phone::opcode_text)
            text = frame->payload;
        return frame.has_value();
    });
    return text;
}

void PhoneServer::SetUp() {
    quarn::phone_pads_enable(true);
    ASSERT_TRUE(quarn::phone::running);
    port = quarn::phone::http_port;
}

void PhoneServer::TearDown() {
    quarn::phone_pads_enable(false);
    EXPECT_TRUE(tick_until([] { return quarn::phone_count() == 0; })) << "every connection ends with the server";
    // Dates each slot's leaving a full hold time back, so the next ticks need not wait it out.
    for (int slot = 0; slot < quarn::phone::slot_count; slot++)
        quarn::phone::phones()[slot].left_at = SDL_GetTicks() - quarn::phone::hold_ms;
    EXPECT_TRUE(tick_until([] {
        for (int port = 1; port < 4; port++) {
            if (quarn::port_connected(port))
                return false;
        }
        return quarn::pad_on_port(0) == nullptr;
    }));
}

std::string PhoneServer::page_path() const { return "/?g=" + quarn::phone::session_id(); }

std::string PhoneServer::socket_path(const std::string& phone_id) const {
    return "/ws?id=" + phone_id + "&g=" + quarn::phone::session_id();
}

std::string PhoneServer::browser_headers() const {
    const std::string host = "127.0.0.1:" + std::to_string(port);
    return "Host: " + host + "\r\nOrigin: http://" + host + "\r\n";
}

} // namespace phone_test
