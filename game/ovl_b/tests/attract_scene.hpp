// The front end's attract pages, ending scroll and records screen headless:
// the screen fixture's fonts and pictures, the product's attract hooks reset,
// crafted texts in free console RAM, and what a screen shows read back per
// tick.
#pragma once

#include "attract_hook_fakes.hpp"
#include "screen_fixture.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace attract_test {

// Where the tests' texts lie.
inline constexpr uint32_t test_texts = 0x806EE000;

// The front-end overlay loaded, the hooks reset, fonts 6 and 10 kept
// through screen resets and the font data fonts 11 and 14 are registered
// from; on top of the screen fixture's data.
void plant_attract_data(main_test::MainConsole& console);

class AttractTest : public screen_test::ScreenTest {
protected:
    void SetUp() override;

    // A text written at the next free place; its address.
    uint32_t text(const std::string& string);
    bool display_on() { return dideve::memory::word(rdram(), main_segment::display_enabled) != 0; }
    float fade_target() { return dideve::memory::single(rdram(), main_segment::fade_target); }

private:
    uint32_t next_text_ = test_texts;
};

} // namespace attract_test
