// Touch tests in a real window under the display: SDL touch events pushed
// as the platform sends them, the UI's frame (queued texts, layout) run as
// the UI's drawing runs it, and a small compositor that draws what the
// controls hand to the draw layer (element boxes, fills and the queued
// images) into the window.
#pragma once

#include "support/neighbours.hpp"

#include <dideveui/ui_context.hpp>

#include <document/element.hpp>

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace touch_test {

struct QueuedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
// Null until the controls queue an image of that name.
const QueuedImage* queued_image(const std::string& name);

inline constexpr int window_width = 1280;
inline constexpr int window_height = 720;

SDL_Window* test_window();
// A shown context that captures input, as an open menu is.
dideveui::ContextId show_menu();

// A finger event at a point given in fractions of the window.
void finger(uint32_t type, int64_t id, float x, float y);
void finger_down(int64_t id, float x, float y);
void finger_move(int64_t id, float x, float y);
void finger_up(int64_t id, float x, float y);

// The UI's frame: every shown context's queued work, then layout at the
// window's size with 1 dp = 1/1080 of its height.
void ui_frame();
// The first element of a shown document that matches, or null.
doc::Element* find_element(const std::function<bool(const doc::Element&)>& match);
// The first such element whose "src" is this image name, or null.
doc::Element* image_element(const std::string& source);
// The first such element (not a text node) whose text is this, or null.
doc::Element* element_with_text(const std::string& text);
// Shown, and so are all its parents.
bool displayed(const doc::Element* element);
// An element's text, as its queued updates left it.
std::string text_of(const doc::Element* element);

// Draws every shown document's fills and images into the window and
// returns the window's pixels (RGBA).
std::vector<uint8_t> draw_window();
// One pixel of what draw_window returned.
std::array<uint8_t, 4> pixel_at(const std::vector<uint8_t>& pixels, int x, int y);

class TouchTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    input_test::Neighbours neighbours;
};

} // namespace touch_test
