#pragma once

#include "document/geometry.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace doc {

// One face at one pixel size; 0 is no font.
using FontHandle = int;

// In pixels, not rounded.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;     // positive, below the baseline
    float line_height = 0; // ascent, descent and line gap: the "normal" line height
};

struct ShapedGlyph {
    FontHandle font; // the face that has the glyph (a fallback face for emoji)
    uint32_t glyph;
    Vector2f offset; // pen position relative to the run's origin on the baseline
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;
    float width = 0;
};

struct AtlasGlyph {
    // Pixel rectangle in the atlas and the bitmap's offset from the pen.
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;
};

// Faces come from font files; families are matched by the name inside the
// file. Weights use the face's weight axis when it has one, else the nearest
// static face. Shaping goes through HarfBuzz; code points that the chosen
// face lacks are taken from the fallback faces in the order they were added.
class FontEngine {
public:
    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    // A family given here replaces the name inside the file, for a face the
    // host's documents know by another name.
    bool load_face(const std::string& path, bool fallback = false, const std::string& family = {});
    bool load_face_from_memory(std::vector<uint8_t> bytes, bool fallback = false, const std::string& family = {});
    // Unknown families use the default family's faces; before the host names
    // one, or when it has no face, the first face loaded.
    void set_default_family(std::string family);

    FontHandle get_font(std::string_view family, int weight, bool italic, float size);
    FontMetrics metrics(FontHandle font) const;
    ShapedText shape(FontHandle font, std::string_view text, float letter_spacing = 0);
    // The width shape() gives, without copying the glyphs.
    float text_width(FontHandle font, std::string_view text, float letter_spacing = 0);

    // Glyph coverage in one white RGBA atlas; version() changes whenever the
    // pixels change so that the painter uploads it again.
    const AtlasGlyph* glyph(FontHandle font, uint32_t glyph_index);
    const std::vector<uint8_t>& atlas_pixels() const;
    Vector2i atlas_size() const;
    uint32_t atlas_version() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace doc
