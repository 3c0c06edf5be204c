/*
 * Builds the pieces of markup text the companion panels are joined from, and looks up the team
 * colours they use. The box, grid, text and image builders each return finished elements, so
 * callers simply add the strings together. Styles and image sources are escaped before they go
 * between quotes, while shown text is escaped on its way to capitals. The colours come from a map
 * that is filled as logos are decoded and shared under one mutex.
 */
#include <presentation/ds_markup.hpp>
#include <presentation/ds_neighbours.hpp>

#include <divederirid/context.hpp>
#include <main_segment/names.hpp>
#include <document/element_factory.hpp>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace quarn::ds {

std::mutex primary_mutex;
// Both maps are keyed by the whole logo word, tag byte included, and are used under primary_mutex.
// A decoded logo without a colour that stands out gets an aspect but no entry here.
std::map<uint32_t, std::string> primaries;
std::map<uint32_t, float> logo_aspects;

namespace {

constexpr char image_prefix[] = "?/quarn/ui/";
constexpr char grid_image[] = "?/quarn/ui/grid_tile";
// The two sides' team records lie 100 bytes apart; the logo word follows
// each one's roster word.
constexpr uint32_t logo_word = main_segment::match_teams + 4;
using main_segment::team_record_size;

// Attribute values carry names and colours from content packs: a quote
// would end the value early and let the rest be read as markup.
std::string attribute_text(const std::string& value) { return doc::escape_markup(value); }

// The text ends in a semicolon so that callers can append more declarations directly.
std::string box_style(int left, int top, int width, int height) {
    return "position:absolute;left:" + std::to_string(left) + "dp;top:" + std::to_string(top) +
           "dp;width:" + std::to_string(width) + "dp;height:" + std::to_string(height) + "dp;";
}

std::string empty_div(const std::string& style) { return "<div style=\"" + attribute_text(style) + "\"></div>"; }

} // namespace

std::string box_at(int left, int top, int width, int height, const std::string& style) {
    return empty_div(box_style(left, top, width, height) + style);
}

std::string grid() {
    return empty_div(std::string("position:absolute;left:0;right:0;top:0;bottom:0;opacity:0.22;decorator:image(") +
                     grid_image + " repeat);");
}

// Null align, color and extra fall back to left, white and nothing. The size is also the line
// height, so a single line of text is exactly that many dp high.
std::string text_at(int left, int top, int width, const char* align, int size, const char* color, const char* extra,
                    const std::string& text) {
    // A fixed buffer keeps the per-tick panels free of extra allocations; a
    // longer style is cut, as the panels never need one.
    char style[260];
    std::snprintf(style, sizeof(style),
                  "position:absolute;left:%ddp;top:%ddp;width:%ddp;text-align:%s;font-size:%ddp;line-height:%ddp;"
                  "color:%s;%s",
                  left, top, width, align != nullptr ? align : "left", size, size, color != nullptr ? color : "#ffffff",
                  extra != nullptr ? extra : "");
    std::string out = "<div style=\"" + attribute_text(style) + "\">";
    out.reserve(out.size() + text.size() + 6);
    // Escaping and capitals happen in one pass, because upper-casing text that was already escaped
    // would change the entity names too. Quotes pass through unescaped, as this text lies between
    // tags and not inside an attribute.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '<':
            out += "&lt;";
            break;
        default:
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return out + "</div>";
}

std::string image_at(const std::string& name, int left, int top, int width, int height) {
    const std::string source = image_prefix + std::string(name.c_str());
    return "<img src=\"" + attribute_text(source) + "\" style=\"" + box_style(left, top, width, height) + "\"/>";
}

// Nine images make the frame: the corners keep their size, the edges stretch one way and the
// centre both ways. A 400 x 300 frame at 100, 50 with 24 dp corners has right 476, bottom 326 and
// a centre of 352 x 252. Width and height must be at least twice the corner, or the middle sizes
// turn negative.
std::string frame_at(const std::string& name, int left, int top, int width, int height, int corner_w, int corner_h) {
    const int right = left + width - corner_w;
    const int bottom = top + height - corner_h;
    const int middle_w = width - 2 * corner_w;
    const int middle_h = height - 2 * corner_h;
    return image_at(name + ".tl", left, top, corner_w, corner_h) +
           image_at(name + ".t", left + corner_w, top, middle_w, corner_h) +
           image_at(name + ".tr", right, top, corner_w, corner_h) +
           image_at(name + ".l", left, top + corner_h, corner_w, middle_h) +
           image_at(name + ".c", left + corner_w, top + corner_h, middle_w, middle_h) +
           image_at(name + ".r", right, top + corner_h, corner_w, middle_h) +
           image_at(name + ".bl", left, bottom, corner_w, corner_h) +
           image_at(name + ".b", left + corner_w, bottom, middle_w, corner_h) +
           image_at(name + ".br", right, bottom, corner_w, corner_h);
}

std::string glass_at(int left, int top, int width, int height) {
    return frame_at("panel_frame", left, top, width, height, 24, 24) +
           box_at(left + 6, top + 6, width - 12, height - 12,
                  std::string("opacity:0.5;decorator:image(") + grid_image + " repeat);");
}

// Empty without game memory, in the original game, or while no colour is stored for the side's
// logo, so callers need a colour of their own to fall back on. Only the lowest bit of side counts.
std::string team_color(int side) {
    const Neighbours& wired = neighbours();
    uint8_t* rdram = wired.rdram != nullptr ? wired.rdram() : nullptr;
    if (rdram == nullptr || (wired.original_game != nullptr && wired.original_game())) {
        return "";
    }
    const uint32_t word = dideve::memory::word(rdram, logo_word + team_record_size * static_cast<uint32_t>(side & 1));
    std::lock_guard lock(primary_mutex);
    const auto found = primaries.find(word);
    return found != primaries.end() ? found->second : std::string();
}

std::string down_part(const std::string& situation) {
    if (situation.size() < 4) {
        return situation;
    }
    // Without " at " find returns npos and substr keeps the whole text; "3rd & 7 at OWN 20"
    // becomes "3rd & 7".
    return situation.substr(0, situation.find(" at "));
}

std::string shown_result(const std::string& result) {
    return result.starts_with("score or special") ? std::string("Score") : result;
}

} // namespace quarn::ds
