/*
 * Reduces a frame to at most 256 colours. The pixels are counted in a histogram of 15-bit colours,
 * and one box starts with every colour that occurs. The box with the best score is then split
 * again and again, and each final box becomes one palette entry, the pixel-weighted mean of its
 * colours. A table from colour to box turns the pixels into indexes.
 */
#include "median_cut.hpp"

#include <algorithm>

namespace quarn::gif {
namespace {

constexpr int colour_count = 1 << 15;
constexpr size_t most_boxes = 256;

struct Box {
    std::vector<int> colours;
    // Pixels, not distinct colours: the histogram's sum over the box, which split() keeps true for
    // both halves.
    uint64_t count = 0;
};

// Components of a 5-bit colour index: red 0, green 1, blue 2.
int component(int colour, int axis) { return colour >> (10 - 5 * axis) & 31; }

// Pixel 255, 128, 7 becomes 31, 16, 0, or 32256. The fourth byte, alpha, is not read.
int colour_of(const uint8_t* pixel) { return (pixel[0] >> 3) << 10 | (pixel[1] >> 3) << 5 | (pixel[2] >> 3); }

struct Cut {
    int axis = 0;
    uint64_t score = 0;
};

Cut best_cut(const Box& box) {
    std::array<int, 3> low{31, 31, 31};
    std::array<int, 3> high{0, 0, 0};
    for (const int colour : box.colours) {
        for (int axis = 0; axis < 3; ++axis) {
            low[static_cast<size_t>(axis)] = std::min(low[static_cast<size_t>(axis)], component(colour, axis));
            high[static_cast<size_t>(axis)] = std::max(high[static_cast<size_t>(axis)], component(colour, axis));
        }
    }
    const int red = high[0] - low[0];
    const int green = high[1] - low[1];
    const int blue = high[2] - low[2];
    // Ties go to the earlier axis: equal ranges give red, and blue has to beat both others.
    const int axis = blue > red && blue > green ? 2 : green > red ? 1 : 0;
    const int range = std::max({red, green, blue});
    // 100 pixels over a range of 4 score 500 and beat 200 pixels over a range of 1, which score
    // 400.
    return {axis, box.count * static_cast<uint64_t>(range + 1)};
}

// The box must hold at least two colours, or one side would come out empty.
void split(std::vector<Box>& boxes, size_t chosen, int axis, const std::vector<uint32_t>& histogram) {
    Box& box = boxes[chosen];
    // Equal components keep their ascending colour order.
    std::stable_sort(box.colours.begin(), box.colours.end(),
                     [axis](int a, int b) { return component(a, axis) < component(b, axis); });
    const uint64_t half = box.count / 2;
    uint64_t sum = 0;
    size_t at = 1;
    for (; at < box.colours.size(); ++at) {
        sum += histogram[static_cast<size_t>(box.colours[at - 1])];
        if (sum >= half)
            break;
    }
    // With counts 1, 1 and 6 the half, 4, is not reached before the last colour. The loop ends at
    // 3, and this brings it back to 2 so that the new box gets that colour.
    at = std::min(at, box.colours.size() - 1);
    uint64_t kept = 0;
    for (size_t i = 0; i < at; ++i)
        kept += histogram[static_cast<size_t>(box.colours[i])];
    Box rest{{box.colours.begin() + static_cast<std::ptrdiff_t>(at), box.colours.end()}, box.count - kept};
    box.colours.resize(at);
    box.count = kept;
    // Last, because growing the vector may invalidate the box reference.
    boxes.push_back(std::move(rest));
}

} // namespace

Palette make_palette(const uint8_t* rgba, int width, int height) {
    const auto pixel_count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint32_t> histogram(colour_count, 0);
    for (size_t i = 0; i < pixel_count; ++i)
        ++histogram[static_cast<size_t>(colour_of(rgba + 4 * i))];

    std::vector<Box> boxes(1);
    for (int colour = 0; colour < colour_count; ++colour)
        if (histogram[static_cast<size_t>(colour)] != 0)
            boxes[0].colours.push_back(colour);
    boxes[0].count = pixel_count;
    while (boxes.size() < most_boxes) {
        size_t chosen = boxes.size();
        Cut best;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].colours.size() < 2)
                continue;
            const Cut cut = best_cut(boxes[i]);
            // A strict comparison, so among equal scores the earliest box is split and the same
            // frame gives the same palette.
            if (chosen == boxes.size() || cut.score > best.score) {
                chosen = i;
                best = cut;
            }
        }
        // No box has two colours left: a frame of 40 distinct colours stops at 40 boxes.
        if (chosen == boxes.size())
            break;
        split(boxes, chosen, best.axis, histogram);
    }

    Palette palette;
    palette.boxes = static_cast<int>(boxes.size());
    std::vector<uint8_t> box_of(colour_count, 0);
    for (size_t k = 0; k < boxes.size(); ++k) {
        const Box& box = boxes[k];
        std::array<uint64_t, 3> sums{};
        for (const int colour : box.colours) {
            box_of[static_cast<size_t>(colour)] = static_cast<uint8_t>(k);
            for (int axis = 0; axis < 3; ++axis)
                sums[static_cast<size_t>(axis)] +=
                    histogram[static_cast<size_t>(colour)] * static_cast<uint64_t>(component(colour, axis) * 255 / 31);
        }
        // Only a frame without pixels gets here; its single box would divide by zero.
        if (box.count == 0)
            continue;
        for (size_t axis = 0; axis < 3; ++axis)
            palette.rgb[3 * k + axis] = static_cast<uint8_t>(sums[axis] / box.count);
    }
    palette.indexes.resize(pixel_count);
    for (size_t i = 0; i < pixel_count; ++i)
        palette.indexes[i] = box_of[static_cast<size_t>(colour_of(rgba + 4 * i))];
    return palette;
}

} // namespace quarn::gif
