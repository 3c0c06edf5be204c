#pragma once

#include "document/element.hpp"
#include "document/font_engine.hpp"

#include <optional>
#include <vector>

namespace doc {

class Context;

// Sizes that the parent's layout imposes on a box.
struct BoxConstraints {
    float containing_width = 0;
    float containing_height = -1; // -1: not definite
    std::optional<float> border_width;  // used border-box width, when the parent decides it
    std::optional<float> border_height; // likewise the height
    bool shrink_to_fit = false;         // auto width takes the content's width, at most the available one
};

class LayoutEngine {
public:
    explicit LayoutEngine(Context& context);

    void layout_document(Element& root, Vector2f viewport);

    // Sizes the box and lays out everything inside it; the caller places it.
    void layout_box(Element& element, const BoxConstraints& constraints);
    // The border-box width the content wants without wrapping.
    float max_content_width(Element& element, float containing_width);

    FontHandle font_for(const ComputedValues& values);
    FontMetrics metrics_for(const ComputedValues& values);
    ShapedText shape(const ComputedValues& values, std::string_view text);
    float dp_ratio() const { return dp_ratio_; }

private:
    struct Edges {
        std::array<float, 4> margin{};
        std::array<bool, 4> margin_auto{};
        std::array<float, 4> border{};
        std::array<float, 4> padding{};
        float horizontal() const { return border[Left] + border[Right] + padding[Left] + padding[Right]; }
        float vertical() const { return border[Top] + border[Bottom] + padding[Top] + padding[Bottom]; }
    };
    Edges edges_of(const Element& element, float containing_width) const;
    float border_width_from_property(const ComputedValues& values, const ComputedLength& length, float base,
                                     const Edges& edges, bool horizontal) const;
    float clamp_width(const ComputedValues& values, float border_width, float base, const Edges& edges) const;
    float clamp_height(const ComputedValues& values, float border_height, float base, const Edges& edges) const;

    // Content of a block container; returns the content height. Positions are
    // relative to the element's border box.
    float layout_flow(Element& element, float content_width, float content_height, Vector2f content_origin);
    float layout_flex(Element& element, float content_width, float content_height, Vector2f content_origin);
    // Lays out a run of inline-level children in line boxes; returns their
    // height and reports the widest line.
    float layout_inline_run(Element& container, const std::vector<Element*>& items, float content_width,
                            Vector2f origin, float& widest_line);
    void layout_absolute_descendants(Element& containing_block);
    void layout_absolute(Element& element, Element& containing_block, Vector2f cb_origin, Vector2f cb_size);
    void apply_relative_offset(Element& element, float containing_width, float containing_height);
    void reserve_scrollbar(Element& element, Edges& edges, float& content_width, bool& reserved);

    float inline_run_width(Element& container, const std::vector<Element*>& items);

    FontEngine* fonts_;
    float dp_ratio_;
    int depth_ = 0;
};

bool is_atomic_inline(const Element& element);

} // namespace doc
