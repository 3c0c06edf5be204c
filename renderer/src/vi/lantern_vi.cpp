/*
 * Decodes raw video-interface register values into what the renderer needs: the address, pixel
 * size and dimensions of the framebuffer on show, its gamma and its aspect ratio. fbSize and
 * displayAspectRatio both go through geometryOf, so they agree on the size and on when there is
 * none. VIHistory keeps recent register sets and frame factors in two separate rings of three.
 */
#include "lantern/vi/lantern_vi.hpp"

#include <bit>
#include <cmath>

namespace Lantern {

namespace {

constexpr uint32_t serrateBit = 1u << 6;
constexpr uint32_t gammaBit = 1u << 3;

// The low two status bits give the pixel format: 2 is 16-bit, 3 is 32-bit, and visible takes 0 as
// no picture.
uint32_t viType(const VI& vi) { return vi.status & 3; }

// The start lies in bits 16 to 25 and the end in bits 0 to 9. 0x006C02EC holds 108 and 748, a span
// of 640; an end before the start gives a negative span.
int32_t videoSpan(uint32_t startEnd) { return int32_t(startEnd & 0x3FF) - int32_t((startEnd >> 16) & 0x3FF); }

// The nearest integer, halves away from zero.
float nearestInt(float value) { return std::round(value); }

// Framebuffer width, visible lines and height (0 where nothing is shown).
struct Geometry {
    uint32_t width = 0;
    float lines = 0.0f;
    uint32_t height = 0;
};

Geometry geometryOf(const VI& vi) {
    Geometry g;
    uint32_t w = vi.width;
    const float hVideo = float(videoSpan(vi.hStart));
    const float vVideo = float(videoSpan(vi.vStart));
    // When the visible width is small for the framebuffer every other field
    // lies in its second half.
    if ((vi.status & serrateBit) && hVideo / vi.xScaleFloat() < float(vi.width) / 1.875f) {
        w = vi.width >> 1;
    }
    if (w == 0) {
        return g;
    }
    g.width = w;
    g.lines = nearestInt(vVideo / ((float(w) / float(vi.width)) * 2.0f * vi.yScaleFloat()));
    // A vertical scale of zero makes yScaleFloat infinite, so the lines come out as 0 and the
    // height stays 0.
    if (g.lines == 0.0f || !std::isfinite(g.lines)) {
        g.lines = 0.0f;
        return g;
    }
    // Two lines are added and the sum goes to the nearest multiple of four: 237 lines give 239 / 4
    // = 59.75, so 60 and a height of 240.
    const float height = 4.0f * nearestInt((g.lines + 2.0f) / 4.0f);
    g.height = height > 0.0f ? uint32_t(height) : 0;
    return g;
}

} // namespace

uint8_t VI::fbSiz() const {
    static constexpr uint8_t sizes[4] = {0, 0, 2, 3};
    return sizes[viType(*this)];
}

uint32_t VI::fbAddress() const {
    const uint32_t type = viType(*this);
    if (type < 2) {
        return origin;
    }
    // The origin points one line past the framebuffer's start, or two on an
    // odd field of an interlaced picture.
    const uint32_t lines = (status & serrateBit) ? (vCurrent & 1) + 1 : 1;
    // The shift turns pixels into bytes, two each for type 2 and four for type 3. A 16-bit line of
    // 320 pixels is 640 bytes. An origin smaller than the step back is kept, as the unsigned
    // subtraction would wrap.
    const uint32_t back = lines * (width << (type - 1));
    return origin < back ? origin : origin - back;
}

VI::Size VI::fbSize() const {
    const Geometry g = geometryOf(*this);
    if (g.width == 0 || g.lines == 0.0f) {
        return {0, 0};
    }
    return {g.width, g.height};
}

bool VI::visible() const { return viType(*this) != 0 && ((hStart >> 16) & 0x3FF) != 0; }

float VI::gamma() const { return (status & gammaBit) ? std::bit_cast<float>(0x3EE8BA2Eu) : 1.0f; }

// Status, origin and the current line are left out, so two pictures that differ only in their
// buffer or field still match.
bool VI::compatibleWith(const VI& other) const {
    return width == other.width && (hStart & 0x03FF03FF) == (other.hStart & 0x03FF03FF) &&
           (vStart & 0x03FF03FF) == (other.vStart & 0x03FF03FF) &&
           (xScale & 0x0FFF0FFF) == (other.xScale & 0x0FFF0FFF) && (yScale & 0x0FFF0FFF) == (other.yScale & 0x0FFF0FFF);
}

bool VI::operator!=(const VI& other) const {
    return status != other.status || origin != other.origin || width != other.width || intr != other.intr ||
           vCurrent != other.vCurrent || burst != other.burst || vSync != other.vSync || hSync != other.hSync ||
           leap != other.leap || hStart != other.hStart || vStart != other.vStart || vBurst != other.vBurst ||
           xScale != other.xScale || yScale != other.yScale;
}

// A step of 0x200 gives 2. A step of zero gives infinity, which displayAspectRatio tests for
// before it uses the scales.
float VI::xScaleFloat() const { return 1024.0f / float(xScale & 0xFFF); }

float VI::yScaleFloat() const { return 1024.0f / float(yScale & 0xFFF); }

float VI::xOffsetFloat() const { return float((xScale >> 16) & 0xFFF) / 1024.0f; }

float VI::yOffsetFloat() const { return float((yScale >> 16) & 0xFFF) / 1024.0f; }

hlslpp::float4 VI::cropRectangle() const { return {0.0f, 0.0f, 1.0f, 1.0f}; }

float VI::displayAspectRatio() const {
    const Geometry g = geometryOf(*this);
    if (g.width == 0 || g.lines == 0.0f || g.height == 0) {
        return 4.0f / 3.0f;
    }
    const float fallback = float(g.width) / float(g.height);
    if ((xScale & 0xFFF) == 0 || (yScale & 0xFFF) == 0) {
        return fallback;
    }
    // The screen area the framebuffer covers against a 640 x 240 field of a
    // 4:3 picture.
    const float ratio =
        ((xScaleFloat() * float(g.width)) / 640.0f) / ((yScaleFloat() * float(g.height)) / 240.0f) * (4.0f / 3.0f);
    return (ratio >= 0.5f && ratio <= 4.0f) ? ratio : fallback;
}

void VIHistory::pushVI(const VI& vi, uint32_t fbWidth) {
    // The index moves before the write, so it names the newest entry and the oldest is
    // overwritten.
    index = (index + 1) % 3;
    entries[index] = {vi, fbWidth};
}

void VIHistory::pushFactor(uint32_t factor) {
    factorIndex = (factorIndex + 1) % 3;
    factors[factorIndex] = factor;
}

uint32_t VIHistory::logicalRateFromFactors() const {
    // Three equal factors of 2 give a rate of 30. Mixed factors, or a zero among them, give 0 for
    // no settled rate.
    if (factors[0] != 0 && factors[0] == factors[1] && factors[1] == factors[2]) {
        return 60 / factors[0];
    }
    return 0;
}

} // namespace Lantern
