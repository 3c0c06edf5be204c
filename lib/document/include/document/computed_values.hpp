#pragma once

#include "document/property.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace doc {

// A length after units are settled: dp and numbers are already pixels,
// percentages wait for the size they refer to.
struct ComputedLength {
    enum class Kind { Px, Percent, Auto, None };
    Kind kind = Kind::Px;
    float value = 0;

    bool is_auto() const { return kind == Kind::Auto; }
    bool is_definite() const { return kind == Kind::Px || kind == Kind::Percent; }
    // `base` < 0 means the reference size is unknown: a percentage then
    // resolves like auto, to `fallback`.
    float resolve(float base, float fallback = 0) const {
        if (kind == Kind::Px)
            return value;
        if (kind == Kind::Percent && base >= 0)
            return value * base / 100.0f;
        return fallback;
    }
    friend bool operator==(const ComputedLength&, const ComputedLength&) = default;
};

enum Side { Top, Right, Bottom, Left };

struct ComputedValues {
    int display = keyword::DisplayInline;
    int position = keyword::PositionStatic;
    int visibility = keyword::VisibilityVisible;
    std::optional<float> z_index;
    ComputedLength left{ComputedLength::Kind::Auto}, top{ComputedLength::Kind::Auto}, right{ComputedLength::Kind::Auto},
        bottom{ComputedLength::Kind::Auto};
    ComputedLength width{ComputedLength::Kind::Auto}, height{ComputedLength::Kind::Auto};
    // "auto" acts as 0 except on flex items, whose minimum then follows
    // their content.
    ComputedLength min_width{ComputedLength::Kind::Auto}, min_height{ComputedLength::Kind::Auto};
    ComputedLength max_width{ComputedLength::Kind::None}, max_height{ComputedLength::Kind::None};
    std::array<ComputedLength, 4> margin{};
    std::array<ComputedLength, 4> padding{};
    // A side without a border style has no border, whatever its width.
    std::array<float, 4> border_width{};
    std::array<int, 4> border_style{};
    std::array<Color, 4> border_color{};
    // Top-left, top-right, bottom-right, bottom-left.
    std::array<float, 4> border_radius{};
    int box_sizing = keyword::ContentBox;
    Color background_color{};
    Color color{255, 255, 255, 255};
    Color image_color{255, 255, 255, 255};
    float opacity = 1;
    int overflow_x = keyword::OverflowVisible;
    int overflow_y = keyword::OverflowVisible;
    int flex_direction = keyword::Row;
    int flex_wrap = keyword::NoWrap;
    float flex_grow = 0;
    float flex_shrink = 1;
    ComputedLength flex_basis{ComputedLength::Kind::Auto};
    int justify_content = keyword::JustifyFlexStart;
    int align_items = keyword::AlignStretch;
    int align_self = keyword::AlignSelfAuto;
    int order = 0;
    ComputedLength row_gap, column_gap;
    std::string font_family;
    float font_size = 12;
    int font_weight = 400;
    int font_style = keyword::FontStyleNormal;
    float letter_spacing = 0;
    // The used line height. "normal" takes the font's ascent, descent and
    // line gap, a bare number multiplies the font size; either way the
    // height then follows each element's own font.
    float line_height = 14;
    bool line_height_normal = true;
    std::optional<float> line_height_factor;
    int text_align = keyword::TextAlignLeft;
    int white_space = keyword::WhiteSpaceNormal;
    int text_transform = keyword::TextTransformNone;
    int pointer_events = keyword::Auto;
    std::string cursor;
    int focus = keyword::Auto;
    int tab_index = keyword::None;
    // Index by NavDirection: keyword "none" or "auto", or a "#id" target.
    std::array<Property, 4> nav{};
    int drag = keyword::DragNone;
    std::shared_ptr<const Transform> transform;
    std::string decorator_image;

    bool is_block_level() const;
    // This box's alignment as an item of a flex container, in align-items
    // terms.
    int used_align_self(const ComputedValues& container) const {
        return align_self == keyword::AlignSelfAuto ? container.align_items : align_self - 1;
    }
    bool is_flex_container() const { return display == keyword::DisplayFlex || display == keyword::DisplayInlineFlex; }
    bool is_out_of_flow() const { return position == keyword::PositionAbsolute || position == keyword::PositionFixed; }
    bool clips_content() const {
        return overflow_x != keyword::OverflowVisible || overflow_y != keyword::OverflowVisible;
    }
};

} // namespace doc
