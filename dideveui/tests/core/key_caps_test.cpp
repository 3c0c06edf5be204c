// Keys are drawn as caps of the button-glyph font with their name inside:
// a name the mapping writes in several characters ("L" and the Shift cap,
// "F13") must still come out as one cap, not as letters beside or without
// one.
#include <dideveinput/input_types.hpp>
#include <document/font_engine.hpp>

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The size binding buttons and hint rows draw keys at.
constexpr float glyph_size = 54;
constexpr int margin = 8;
constexpr uint8_t inked = 128;

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    int area() const { return (right - left + 1) * (bottom - top + 1); }
    bool holds(const Box& other) const {
        return other.left > left && other.right < right && other.top > top && other.bottom < bottom;
    }
};

struct Canvas {
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;
    bool ink(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && coverage[static_cast<size_t>(y * width + x)] >= inked;
    }
};

// The text as the UI's font engine lays it out and rasterises it: every
// shaped glyph's coverage from the atlas at its pen position.
Canvas draw(doc::FontEngine& fonts, doc::FontHandle font, const std::string& text) {
    const doc::ShapedText shaped = fonts.shape(font, text);
    const doc::FontMetrics metrics = fonts.metrics(font);
    Canvas canvas;
    canvas.width = static_cast<int>(shaped.width) + 2 * margin;
    canvas.height = static_cast<int>(metrics.line_height) + 2 * margin;
    canvas.coverage.assign(static_cast<size_t>(canvas.width * canvas.height), 0);
    const int baseline = margin + static_cast<int>(metrics.ascent);
    for (const doc::ShapedGlyph& shaped_glyph : shaped.glyphs) {
        const doc::AtlasGlyph* glyph = fonts.glyph(shaped_glyph.font, shaped_glyph.glyph);
        if (glyph == nullptr)
            continue;
        const std::vector<uint8_t>& atlas = fonts.atlas_pixels();
        const int atlas_width = fonts.atlas_size().x;
        const int x0 = margin + static_cast<int>(shaped_glyph.offset.x) + glyph->left;
        const int y0 = baseline + static_cast<int>(shaped_glyph.offset.y) - glyph->top;
        for (int y = 0; y < glyph->height; ++y)
            for (int x = 0; x < glyph->width; ++x) {
                const int cx = x0 + x, cy = y0 + y;
                if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height)
                    continue;
                const size_t from = static_cast<size_t>(((glyph->y + y) * atlas_width + glyph->x + x) * 4 + 3);
                uint8_t& to = canvas.coverage[static_cast<size_t>(cy * canvas.width + cx)];
                to = std::max(to, atlas[from]);
            }
    }
    return canvas;
}

// The boxes of the drawing's separate strokes (inked pixels joined side by
// side).
std::vector<Box> strokes(const Canvas& canvas) {
    std::vector<bool> taken(canvas.coverage.size(), false);
    std::vector<Box> boxes;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            if (!canvas.ink(x, y) || taken[static_cast<size_t>(y * canvas.width + x)])
                continue;
            Box box{x, y, x, y};
            std::vector<std::array<int, 2>> open{{x, y}};
            taken[static_cast<size_t>(y * canvas.width + x)] = true;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                box = {std::min(box.left, px), std::min(box.top, py), std::max(box.right, px),
                       std::max(box.bottom, py)};
                for (const auto [dx, dy] : {std::array{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = px + dx, ny = py + dy;
                    if (!canvas.ink(nx, ny) || taken[static_cast<size_t>(ny * canvas.width + nx)])
                        continue;
                    taken[static_cast<size_t>(ny * canvas.width + nx)] = true;
                    open.push_back({nx, ny});
                }
            }
            boxes.push_back(box);
        }
    return boxes;
}

} // namespace

// For every key the mapping can show, the cap (the widest stroke, its frame)
// holds all the rest of the drawing: the name, or the arrow of an arrow key.
TEST(KeyCaps, EveryKeyNameIsDrawnInsideItsCap) {
    doc::FontEngine fonts;
    ASSERT_TRUE(fonts.load_face(DIDEVEUI_PROMPT_FONT));
    const doc::FontHandle font = fonts.get_font("promptfont", 400, false, glyph_size);
    ASSERT_NE(font, 0);
    int keys = 0;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const dideveinput::InputField field{static_cast<uint32_t>(dideveinput::InputType::KeyboardKey), scancode};
        const std::string label = field.to_string();
        if (label == "UNKNOWN")
            continue;
        ++keys;
        std::vector<Box> boxes = strokes(draw(fonts, font, label));
        ASSERT_GE(boxes.size(), 2u) << "scancode " << scancode << ": a cap with something inside it";
        const auto cap = std::max_element(boxes.begin(), boxes.end(),
                                          [](const Box& a, const Box& b) { return a.area() < b.area(); });
        for (const Box& box : boxes) {
            if (&box == &*cap)
                continue;
            EXPECT_TRUE(cap->holds(box)) << "scancode " << scancode << ": a stroke at x " << box.left << "-"
                                         << box.right << ", y " << box.top << "-" << box.bottom
                                         << " lies outside the cap at x " << cap->left << "-" << cap->right;
        }
    }
    EXPECT_GT(keys, 0);
}
