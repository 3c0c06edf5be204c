// The crew page over crafted console RAM in the team-select state: New York
// (with a Dallas quarterback beside it in the rosters) against Dallas, the
// crews' switch on, the game running; the game's hook raises the request
// and the UI tick opens the page.
#pragma once

#include "crew_fixture.hpp"

#include <velmor_test/console_ram.hpp>

#include <cstdint>

namespace crew_test {

class CrewPageTest : public CrewTest {
protected:
    CrewPageTest();
    ~CrewPageTest() override;

    // The game asks at team select with these human sides; the next UI
    // tick opens the page.
    void open(uint32_t humans);
    // One UI tick: the crew step, then the page's frame.
    static void tick();

    velmor_test::ConsoleRam ram;
};

} // namespace crew_test
