/*
 * Loads font files, picks a face for each request, shapes text with HarfBuzz and draws glyphs with
 * FreeType into one growing atlas. get_font() turns family, weight, style and size into a handle,
 * which the other calls take; 0 stands for no font. Shaping splits text into runs by face, so a
 * glyph may carry a fallback font's handle, and that handle must go to glyph() with its index.
 * Fonts, shaped texts and glyphs are cached in Impl, so even measuring text changes shared state,
 * and nothing here locks it.
 */
#include "document/font_engine.hpp"

#include "document/log.hpp"
#include "text_util.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace doc {

namespace {

constexpr int atlas_width = 1024;
constexpr int atlas_max_height = 4096;

struct FaceFile {
    // FreeType reads a memory face straight from these bytes without copying them, so they must
    // outlive the probe and each sized face made from the file.
    std::shared_ptr<std::vector<uint8_t>> bytes;
    std::string family;
    int weight = 400;
    bool italic = false;
    bool fallback = false;
    // Weight axis of a variable face: index and range.
    int weight_axis = -1;
    // The range is in ordinary weight units and has meaning just when weight_axis is not negative.
    float weight_min = 0, weight_max = 0;
    FT_Face probe = nullptr; // unsized face used for coverage checks
};

struct SizedFont {
    size_t file;
    int weight;
    float size;
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    FontMetrics metrics;
};

// Ascent, descent and line gap scaled from the face's design units without
// rounding (the sized face's own metrics are rounded to whole pixels): the
// OS/2 typographic values when the face asks for them, else the horizontal
// header's.
FontMetrics design_metrics(FT_Face face, float pixel_size) {
    // A bitmap face has no design units to scale, so its fixed size metrics are used, converted
    // from 1/64 pixel.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        const FT_Size_Metrics& metrics = face->size->metrics;
        return {static_cast<float>(metrics.ascender) / 64.0f, -static_cast<float>(metrics.descender) / 64.0f,
                static_cast<float>(metrics.height) / 64.0f};
    }
    constexpr FT_UShort use_typo_metrics = 1 << 7;
    // FreeType gives the descender as negative below the baseline; the sign is flipped so that
    // descent is a positive distance.
    float ascent = face->ascender, descent = -face->descender, height = face->height;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF, so that is ruled out before its
    // flags are trusted.
    if (os2 && os2->version != 0xFFFF && (os2->fsSelection & use_typo_metrics)) {
        ascent = os2->sTypoAscender;
        descent = -os2->sTypoDescender;
        height = ascent + descent + os2->sTypoLineGap;
    }
    // With 1000 units per em, an ascender of 800, a descender of -200 and a height of 1200, a size
    // of 20 gives 16, 4 and 24.
    float scale = pixel_size / static_cast<float>(face->units_per_EM);
    return {ascent * scale, descent * scale, height * scale};
}

// Together with std::equal_to<>, is_transparent lets the map be searched with a string_view,
// without building a std::string for each lookup.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// Orders font requests by their family's text, so that a request can be
// looked up with the family as a view before it is copied into the cache.
struct RequestOrder {
    using is_transparent = void;
    // The result may view the request's own string, so it must not outlive the request; operator()
    // uses it within one comparison.
    template <typename Family>
    static std::tuple<std::string_view, int, bool, float> viewed(const std::tuple<Family, int, bool, float>& request) {
        return {std::get<0>(request), std::get<1>(request), std::get<2>(request), std::get<3>(request)};
    }
    template <typename Left, typename Right>
    bool operator()(const Left& left, const Right& right) const {
        return viewed(left) < viewed(right);
    }
};

} // namespace

// Holds the state behind the handles. A handle is an index into fonts plus one, and fonts grows
// without ever shrinking, so a handle stays valid as long as the engine.
struct FontEngine::Impl {
    FT_Library library = nullptr;
    std::vector<FaceFile> files;
    std::string default_family;
    std::vector<SizedFont> fonts;
    std::map<std::tuple<size_t, int, int>, FontHandle> font_cache;
    // Every element asks for its font by family, weight, style and size.
    std::map<std::tuple<std::string, int, bool, float>, FontHandle, RequestOrder> request_cache;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs;
    // Layout shapes the same words again when it measures and places them;
    // kept per font and letter spacing, looked up by the text itself.
    std::unordered_map<uint64_t, std::unordered_map<std::string, ShapedText, TextHash, std::equal_to<>>> shaped_cache;
    size_t shaped_count = 0;
    std::vector<uint8_t> atlas;
    int atlas_height = 256;
    int shelf_x = 1, shelf_y = 1, shelf_height = 0;
    uint32_t version = 1;

    Impl() {
        if (FT_Init_FreeType(&library) != 0)
            log_warning("FreeType could not start; text will not be drawn");
        // Four bytes per pixel: colour is white throughout and the alpha byte carries the
        // coverage, starting at 0.
        atlas.assign(static_cast<size_t>(atlas_width) * atlas_height * 4, 0);
        for (size_t i = 0; i < atlas.size(); i += 4)
            atlas[i] = atlas[i + 1] = atlas[i + 2] = 255;
    }

    ~Impl() {
        // The HarfBuzz font holds its own reference to the face, so both are released. Faces go
        // before the library, and the file bytes go last, when the members are destroyed after
        // this body.
        for (SizedFont& font : fonts) {
            hb_font_destroy(font.hb);
            FT_Done_Face(font.face);
        }
        for (FaceFile& file : files)
            FT_Done_Face(file.probe);
        if (library)
            FT_Done_FreeType(library);
    }

    bool add_file(std::vector<uint8_t> bytes, bool fallback, const std::string& family) {
        if (!library || bytes.empty())
            return false;
        FaceFile file;
        file.bytes = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
        if (FT_New_Memory_Face(library, file.bytes->data(), static_cast<FT_Long>(file.bytes->size()), 0, &file.probe) !=
            0)
            return false;
        // A family given by the caller overrides the name in the file, which allows several files
        // to be grouped under one name.
        file.family = !family.empty() ? family : file.probe->family_name ? file.probe->family_name : "";
        file.italic = (file.probe->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        file.fallback = fallback;
        // The OS/2 weight comes first, then the bold flag as 700; with neither, the default of 400
        // stays.
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(file.probe, FT_SFNT_OS2)); os2 && os2->usWeightClass)
            file.weight = os2->usWeightClass;
        else if (file.probe->style_flags & FT_STYLE_FLAG_BOLD)
            file.weight = 700;
        FT_MM_Var* variations = nullptr;
        if (FT_HAS_MULTIPLE_MASTERS(file.probe) && FT_Get_MM_Var(file.probe, &variations) == 0) {
            for (FT_UInt axis = 0; axis < variations->num_axis; ++axis) {
                if (variations->axis[axis].tag == FT_MAKE_TAG('w', 'g', 'h', 't')) {
                    file.weight_axis = static_cast<int>(axis);
                    // Axis values are 16.16 fixed point, so 6553600 means a weight of 100.
                    file.weight_min = static_cast<float>(variations->axis[axis].minimum) / 65536.0f;
                    file.weight_max = static_cast<float>(variations->axis[axis].maximum) / 65536.0f;
                }
            }
            FT_Done_MM_Var(library, variations);
        }
        files.push_back(std::move(file));
        // Earlier answers, including a cached 0, may now be wrong because the new file could be
        // the better match.
        request_cache.clear();
        return true;
    }

    // Tries the requested family, then the default one, then the first file that is not a
    // fallback. Fallback files serve as the main font when nothing else is loaded, and the result
    // is empty when there are no files at all.
    std::optional<size_t> choose_file(std::string_view family, int weight, bool italic) const {
        if (auto chosen = choose_in_family(family, weight, italic))
            return chosen;
        if (auto chosen = choose_in_family(default_family, weight, italic))
            return chosen;
        for (size_t i = 0; i < files.size(); ++i) {
            if (!files[i].fallback)
                return i;
        }
        return files.empty() ? std::nullopt : std::optional<size_t>(0);
    }

    std::optional<size_t> choose_in_family(std::string_view family, int weight, bool italic) const {
        std::optional<size_t> best;
        float best_score = 1e9f;
        for (size_t i = 0; i < files.size(); ++i) {
            const FaceFile& file = files[i];
            if (file.fallback || !equals_ignore_case(file.family, family))
                continue;
            // A variable face is at distance 0 inside its range and otherwise as far off as the
            // nearest end: a range of 100 to 700 asked for 900 gives 200. A static 700 asked for
            // 400 gives 300.
            float distance = file.weight_axis >= 0
                                 ? std::max(0.0f, std::max(file.weight_min - static_cast<float>(weight),
                                                           static_cast<float>(weight) - file.weight_max))
                                 : std::abs(static_cast<float>(file.weight - weight));
            // The penalty outweighs ordinary weight differences, so an italic request prefers a
            // bold italic face to an upright one of the exact weight. On a tie the file loaded
            // first wins.
            float score = distance + (file.italic != italic ? 10000.0f : 0.0f);
            if (score < best_score) {
                best_score = score;
                best = i;
            }
        }
        return best;
    }

    FontHandle sized_font(size_t file_index, int weight, float size) {
        const FaceFile& file = files[file_index];
        // A static face has one weight, so requests for 400 and 500 that settle on the same file
        // share one font instead of loading it twice.
        if (file.weight_axis < 0)
            weight = file.weight;
        // Sizes are kept in 1/64 pixel: 13.3 becomes 851, or about 13.297. Sizes that round to the
        // same step share a font.
        int size_key = static_cast<int>(std::lround(size * 64));
        auto key = std::tuple{file_index, weight, size_key};
        if (auto found = font_cache.find(key); found != font_cache.end())
            return found->second;
        SizedFont font{file_index, weight, size, nullptr, nullptr, {}};
        if (FT_New_Memory_Face(library, file.bytes->data(), static_cast<FT_Long>(file.bytes->size()), 0, &font.face) !=
            0)
            return 0;
        if (file.weight_axis >= 0) {
            FT_MM_Var* variations = nullptr;
            if (FT_Get_MM_Var(font.face, &variations) == 0) {
                // FreeType takes values for the axes in order, so the others are filled with their
                // defaults before the weight, clamped to the face's range, is put in its place.
                std::vector<FT_Fixed> coordinates(variations->num_axis);
                for (FT_UInt axis = 0; axis < variations->num_axis; ++axis)
                    coordinates[axis] = variations->axis[axis].def;
                float clamped = std::clamp(static_cast<float>(weight), file.weight_min, file.weight_max);
                coordinates[static_cast<size_t>(file.weight_axis)] = static_cast<FT_Fixed>(clamped * 65536.0f);
                FT_Set_Var_Design_Coordinates(font.face, variations->num_axis, coordinates.data());
                FT_Done_MM_Var(library, variations);
            }
        }
        // At 72 dpi a point equals a pixel, so size_key sets the pixel size directly. Size and
        // weight must be set before the HarfBuzz font is created, as it takes its scale from the
        // face at that moment.
        FT_Set_Char_Size(font.face, 0, size_key, 72, 72);
        font.hb = hb_ft_font_create_referenced(font.face);
        // The same light hinting target as in rasterise(), so that the advances used for placing
        // fit the glyphs that are drawn.
        hb_ft_font_set_load_flags(font.hb, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
        font.metrics = design_metrics(font.face, static_cast<float>(size_key) / 64.0f);
        fonts.push_back(font);
        // Taken after the push, so the first font gets handle 1 and 0 stays free for failure.
        FontHandle handle = static_cast<FontHandle>(fonts.size());
        font_cache.emplace(key, handle);
        return handle;
    }

    // The cached shaping of a text, valid until the next call.
    const ShapedText* shaped(FontHandle handle, std::string_view text, float letter_spacing) {
        if (!font(handle) || text.empty())
            return nullptr;
        uint32_t spacing_bits = 0;
        static_assert(sizeof spacing_bits == sizeof letter_spacing);
        // The key uses the exact bits of the spacing, next to the handle in the upper half, so any
        // difference in spacing gets its own set of texts.
        std::memcpy(&spacing_bits, &letter_spacing, sizeof spacing_bits);
        auto& texts = shaped_cache[static_cast<uint64_t>(handle) << 32 | spacing_bits];
        if (auto found = texts.find(text); found != texts.end())
            return &found->second;
        // At 8192 texts the whole cache is dropped. That also destroys the map behind texts, so
        // the method starts over instead of using the reference again.
        if (shaped_count >= 8192) {
            shaped_cache.clear();
            shaped_count = 0;
            return shaped(handle, text, letter_spacing);
        }
        ++shaped_count;
        return &texts.emplace(std::string(text), shape_runs(handle, text, letter_spacing)).first->second;
    }

    ShapedText shape_runs(FontHandle handle, std::string_view text, float letter_spacing) {
        ShapedText result;
        // Runs of code points that one face draws.
        struct Run {
            size_t begin, end;
            FontHandle font;
        };
        std::vector<Run> runs;
        // next_code_point() moves position past the character it reads. With one Latin letter, two
        // three-byte characters from a fallback face and another Latin letter, the runs are bytes
        // 0 to 1, 1 to 7 and 7 to 8.
        for (size_t position = 0; position < text.size();) {
            size_t begin = position;
            FontHandle run_font = font_for_code_point(handle, next_code_point(text, position));
            if (!runs.empty() && runs.back().font == run_font)
                runs.back().end = position;
            else
                runs.push_back({begin, position, run_font});
        }
        hb_buffer_t* buffer = hb_buffer_create();
        float pen = 0;
        for (const Run& run : runs) {
            // Clearing also resets script and direction, so they are guessed again for each run
            // from its own text.
            hb_buffer_clear_contents(buffer);
            hb_buffer_add_utf8(buffer, text.data() + run.begin, static_cast<int>(run.end - run.begin), 0,
                               static_cast<int>(run.end - run.begin));
            hb_buffer_guess_segment_properties(buffer);
            // The font is looked up here by handle, not kept as a pointer from the loop above,
            // because adding a fallback font may move the contents of fonts.
            hb_shape(font(run.font)->hb, buffer, nullptr, 0);
            unsigned int count = 0;
            hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned int i = 0; i < count; ++i) {
                // After shaping, codepoint holds a glyph index of the run's face, not a character,
                // which is what rasterise() expects. The y offset is negated because HarfBuzz
                // counts upwards.
                result.glyphs.push_back({run.font,
                                         infos[i].codepoint,
                                         {pen + static_cast<float>(positions[i].x_offset) / 64.0f,
                                          -static_cast<float>(positions[i].y_offset) / 64.0f}});
                // Spacing follows each glyph, the last included: three glyphs with an advance of
                // 640 (10 pixels) and a spacing of 2 give a width of 36.
                pen += static_cast<float>(positions[i].x_advance) / 64.0f + letter_spacing;
            }
        }
        hb_buffer_destroy(buffer);
        result.width = pen;
        return result;
    }

    // The pointer is good until sized_font() adds another font, which may move the vector's
    // storage.
    const SizedFont* font(FontHandle handle) const {
        if (handle <= 0 || static_cast<size_t>(handle) > fonts.size())
            return nullptr;
        return &fonts[static_cast<size_t>(handle - 1)];
    }

    // The font to draw a code point with: the given one when its face has
    // the character, else the first fallback face that has it.
    FontHandle font_for_code_point(FontHandle primary, uint32_t code_point) {
        const SizedFont* base = font(primary);
        // Control characters and spaces stay with the primary font even when its face lacks them.
        // The primary handle must be valid here; shaped() checks it first.
        if (code_point < 0x20 || code_point == ' ' || FT_Get_Char_Index(base->face, code_point) != 0)
            return primary;
        for (size_t i = 0; i < files.size(); ++i) {
            // Coverage is tested on the unsized probe, so a sized fallback font is created just
            // for a file that has the character.
            if (files[i].fallback && FT_Get_Char_Index(files[i].probe, code_point) != 0)
                return sized_font(i, base->weight, base->size);
        }
        return primary;
    }

    const AtlasGlyph* rasterise(FontHandle handle, uint32_t glyph_index) {
        // A glyph index has meaning only within its own face, so the handle forms the upper half
        // of the key.
        uint64_t key = (static_cast<uint64_t>(handle) << 32) | glyph_index;
        if (auto found = glyphs.find(key); found != glyphs.end())
            return &found->second;
        const SizedFont* sized = font(handle);
        if (!sized)
            return nullptr;
        AtlasGlyph glyph;
        if (FT_Load_Glyph(sized->face, glyph_index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
            const FT_Bitmap& bitmap = sized->face->glyph->bitmap;
            glyph.width = static_cast<int>(bitmap.width);
            glyph.height = static_cast<int>(bitmap.rows);
            glyph.left = sized->face->glyph->bitmap_left;
            glyph.top = sized->face->glyph->bitmap_top;
            // A glyph without pixels, such as a space, is cached without taking atlas room. One
            // that finds no room is not cached and gives null.
            if (glyph.width > 0 && glyph.height > 0 && !place(glyph, bitmap))
                return nullptr;
        }
        return &glyphs.emplace(key, glyph).first->second;
    }

    bool place(AtlasGlyph& glyph, const FT_Bitmap& bitmap) {
        if (glyph.width + 2 > atlas_width)
            return false;
        // Glyphs sit in rows with a gap of one pixel, which keeps neighbours from bleeding into
        // each other. At shelf_x 1000 a glyph 23 wide still ends the row at 1024; one 24 wide
        // starts a new row below the tallest glyph so far.
        if (shelf_x + glyph.width + 1 > atlas_width) {
            shelf_y += shelf_height + 1;
            shelf_x = 1;
            shelf_height = 0;
        }
        while (shelf_y + glyph.height + 1 > atlas_height) {
            if (atlas_height * 2 > atlas_max_height) {
                log_warning("glyph atlas full; some text is not drawn");
                return false;
            }
            // Doubles from 256 up to 4096. The width never changes, so existing pixels keep their
            // offsets and cached glyph positions stay right.
            atlas_height *= 2;
            size_t old_size = atlas.size();
            atlas.resize(static_cast<size_t>(atlas_width) * atlas_height * 4, 0);
            for (size_t i = old_size; i < atlas.size(); i += 4)
                atlas[i] = atlas[i + 1] = atlas[i + 2] = 255;
        }
        glyph.x = shelf_x;
        glyph.y = shelf_y;
        for (int row = 0; row < glyph.height; ++row) {
            const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (int column = 0; column < glyph.width; ++column) {
                // A mono bitmap packs eight pixels into a byte, leftmost in the highest bit:
                // column 10 is byte 1 shifted right by 5.
                uint8_t coverage = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                       ? ((source[column / 8] >> (7 - column % 8)) & 1 ? 255 : 0)
                                       : source[column];
                // The glyph's first pixel at (1, 1) starts at (1 * 1024 + 1) * 4 = 4100, and its
                // alpha is byte 4103.
                size_t offset = (static_cast<size_t>(glyph.y + row) * atlas_width + glyph.x + column) * 4;
                atlas[offset + 3] = coverage;
            }
        }
        shelf_x += glyph.width + 1;
        shelf_height = std::max(shelf_height, glyph.height);
        // Changes with each glyph placed, so a user of the atlas can tell that its copy of the
        // pixels is out of date.
        ++version;
        return true;
    }
};

FontEngine::FontEngine() : impl_(std::make_unique<Impl>()) {}

FontEngine::~FontEngine() = default;

bool FontEngine::load_face(const std::string& path, bool fallback, const std::string& family) {
    // The path is UTF-8 text; opened by its narrow form, Windows would read
    // it in the ANSI code page and miss a folder named outside it.
    std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())), std::ios::binary);
    // A file that cannot be opened gives no bytes, which add_file() refuses, so the warning below
    // covers that case as well.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!load_face_from_memory(std::move(bytes), fallback, family)) {
        log_warning("font face '" + path + "' could not be loaded");
        return false;
    }
    return true;
}

bool FontEngine::load_face_from_memory(std::vector<uint8_t> bytes, bool fallback, const std::string& family) {
    return impl_->add_file(std::move(bytes), fallback, family);
}

void FontEngine::set_default_family(std::string family) {
    impl_->default_family = std::move(family);
    // Requests that fell back to the old default family have to be decided again.
    impl_->request_cache.clear();
}

FontHandle FontEngine::get_font(std::string_view family, int weight, bool italic, float size) {
    // Written as a negation so that NaN is refused too; it would also upset the ordering of
    // request_cache.
    if (!(size > 0) || size > 4096)
        return 0;
    // Holds the family as a view, so a repeated request is answered without copying the name; the
    // copy is made below, on a miss.
    auto request = std::tuple{family, weight, italic, size};
    if (auto found = impl_->request_cache.find(request); found != impl_->request_cache.end())
        return found->second;
    auto file = impl_->choose_file(family, weight, italic);
    FontHandle handle = file ? impl_->sized_font(*file, weight, size) : 0;
    impl_->request_cache.emplace(std::tuple{std::string(family), weight, italic, size}, handle);
    return handle;
}

FontMetrics FontEngine::metrics(FontHandle font) const {
    const SizedFont* sized = impl_->font(font);
    return sized ? sized->metrics : FontMetrics{};
}

// Returns a copy, since the cached entry may be dropped by the next shaping call.
ShapedText FontEngine::shape(FontHandle font, std::string_view text, float letter_spacing) {
    const ShapedText* shaped = impl_->shaped(font, text, letter_spacing);
    return shaped ? *shaped : ShapedText{};
}

// Reads the width from the same cache as shape(), without copying the glyphs.
float FontEngine::text_width(FontHandle font, std::string_view text, float letter_spacing) {
    const ShapedText* shaped = impl_->shaped(font, text, letter_spacing);
    return shaped ? shaped->width : 0;
}

const AtlasGlyph* FontEngine::glyph(FontHandle font, uint32_t glyph_index) {
    return impl_->rasterise(font, glyph_index);
}

// The pixels grow and may move when glyph() places something new, so fetch data and size again
// after drawing glyphs.
const std::vector<uint8_t>& FontEngine::atlas_pixels() const { return impl_->atlas; }

Vector2i FontEngine::atlas_size() const { return {atlas_width, impl_->atlas_height}; }

uint32_t FontEngine::atlas_version() const { return impl_->version; }

} // namespace doc
