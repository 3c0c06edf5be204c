/*
 * Gives document tests a renderer that records instead of drawing, font metrics read independently
 * of the engine, a font engine with two faces and a log of warnings. The renderer keeps the
 * current scissor and transform as state and copies them into each batch, so a test can see under
 * which state a piece of geometry was drawn. The metrics reader parses the font file itself, so
 * its numbers can be held against the engine's.
 */
#pragma once

#include "document/context.hpp"
#include "document/font_engine.hpp"
#include "document/log.hpp"
#include "document/render_interface.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace doc::test {

// Keeps every call the engine makes, so tests can look at what was drawn.
class RecordingRenderInterface : public RenderInterface {
public:
    // Owns copies of the geometry, because the caller's arrays need not live beyond the call.
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        TextureHandle texture;
        bool scissor_enabled;
        Rect scissor;
        std::optional<Matrix4f> transform;
    };
    struct Texture {
        std::string source;
        Vector2i dimensions;
        std::vector<uint8_t> pixels;
        // A released texture is marked and stays in the vector; erasing it would shift the handles
        // of those after it.
        bool released = false;
    };

    std::vector<Batch> batches;
    std::vector<Texture> textures; // handle = index + 1
    bool scissor_enabled = false;
    Rect scissor;
    std::optional<Matrix4f> transform;
    // Sizes the loader reports for image names; unknown names fail.
    std::map<std::string, Vector2i> images;

    void render_geometry(const Vertex* vertices, int vertex_count, const int* indices, int index_count,
                         TextureHandle texture, Vector2f translation) override {
        Batch batch{{vertices, vertices + vertex_count},
                    {indices, indices + index_count},
                    texture,
                    scissor_enabled,
                    scissor,
                    transform};
        // The translation is folded into the stored positions: a vertex at (5, 5) moved by (10, 0)
        // is kept as (15, 5). The transform is only stored beside them, not applied.
        for (Vertex& vertex : batch.vertices) {
            vertex.position.x += translation.x;
            vertex.position.y += translation.y;
        }
        batches.push_back(std::move(batch));
    }
    void enable_scissor_region(bool enable) override { scissor_enabled = enable; }
    void set_scissor_region(int x, int y, int width, int height) override {
        scissor = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
    }
    bool load_texture(TextureHandle& handle, Vector2i& dimensions, const std::string& source) override {
        auto found = images.find(source);
        // A test must enter an image's size in `images` first; any other name fails as a missing
        // file would.
        if (found == images.end())
            return false;
        dimensions = found->second;
        std::vector<uint8_t> pixels(static_cast<size_t>(dimensions.x * dimensions.y) * 4, 255);
        textures.push_back({source, dimensions, std::move(pixels)});
        // The size after the push is the new index plus one, so zero is never handed out.
        handle = textures.size();
        return true;
    }
    bool generate_texture(TextureHandle& handle, const uint8_t* rgba, Vector2i dimensions) override {
        textures.push_back({"", dimensions, {rgba, rgba + static_cast<size_t>(dimensions.x * dimensions.y) * 4}});
        handle = textures.size();
        return true;
    }
    // The checked access throws for handle 0 or one that was never given out.
    void release_texture(TextureHandle handle) override { textures.at(handle - 1).released = true; }
    // Null clears the transform, so later batches carry none.
    void set_transform(const Matrix4f* matrix) override { transform = matrix ? std::optional(*matrix) : std::nullopt; }
};

// A face's vertical metrics at a pixel size, read straight from its
// horizontal header ("hhea") and "head" tables, for faces that do not ask
// for their typographic metrics.
struct FaceMetrics {
    float ascent = 0, descent = 0, line_gap = 0;
    // This sum works because `read_face_metrics` turns the descent positive.
    float normal_line_height() const { return ascent + descent + line_gap; }
};

// An unreadable file leaves `bytes` empty, and the checked reads then throw.
inline FaceMetrics read_face_metrics(const std::string& path, float pixel_size) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Font files store numbers big-endian, so the first byte is the high one whatever the
    // machine's own order.
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(bytes.at(at) << 8 | bytes.at(at + 1)); };
    auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at)) << 16 | u16(at + 2); };
    auto table = [&](std::string_view tag) -> size_t {
        for (size_t i = 0; i < u16(4); ++i) {
            // The table directory starts after a 12-byte header, with 16 bytes a record: the tag
            // comes first and the table's offset 8 bytes in.
            size_t record = 12 + 16 * i;
            if (std::string_view(reinterpret_cast<const char*>(&bytes.at(record)), 4) == tag)
                return u32(record + 8);
        }
        ADD_FAILURE() << "no " << tag << " table in " << path;
        return 0;
    };
    size_t hhea = table("hhea");
    // Offset 18 of "head" holds the units per em. With 2048 units and a pixel size of 16 the scale
    // is 1/128, so an ascent of 1024 units becomes 8 pixels.
    float scale = pixel_size / static_cast<float>(u16(table("head") + 18));
    // The values are signed, hence the casts before scaling. The descent is stored as a negative
    // number below the baseline and is negated here.
    return {static_cast<int16_t>(u16(hhea + 4)) * scale, -static_cast<int16_t>(u16(hhea + 6)) * scale,
            static_cast<int16_t>(u16(hhea + 8)) * scale};
}

// This path ties its users to a Linux system with the DejaVu fonts installed there.
inline const std::string dejavu_sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::unique_ptr<FontEngine> make_fonts() {
    auto fonts = std::make_unique<FontEngine>();
    fonts->load_face(dejavu_sans);
    fonts->load_face("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    return fonts;
}

// Collects warnings for the length of a test.
class WarningLog {
public:
    WarningLog() {
        set_log_handler([this](std::string_view message) { lines.emplace_back(message); });
    }
    // The handler holds `this`, so it is removed before `lines` is destroyed.
    ~WarningLog() { set_log_handler({}); }
    bool contains(std::string_view text) const {
        for (const auto& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

struct BoxExpectation {
    const char* id;
    Rect box; // absolute border box
};

} // namespace doc::test
