#pragma once

#include "document/element.hpp"
#include "document/font_engine.hpp"

#include <algorithm>
#include <optional>
#include <vector>

namespace doc {

class Context;

// Sizes that the parent's layout imposes on a box.
struct BoxConstraints {
    float containing_width = 0;
    float containing_height = -1;       // -1: not definite
    std::optional<float> border_width;  // used border-box width, when the parent decides it
    std::optional<float> border_height; // likewise the height
    bool shrink_to_fit = false;         // auto width fits the content within the available width
    bool in_block_flow = false;         // a block-level box in a block container's flow: margins may collapse
    bool auto_height = false;           // the height property is ignored: the content decides (measuring)
};

// Vertical margins that meet collapse into one: the largest positive margin
// plus the most negative one.
struct CollapsedMargin {
    float positive = 0;
    float negative = 0;
    void add(float margin) {
        positive = std::max(positive, margin);
        negative = std::min(negative, margin);
    }
    void add(const CollapsedMargin& other) {
        positive = std::max(positive, other.positive);
        negative = std::min(negative, other.negative);
    }
    float value() const { return positive + negative; }
};

// A box's vertical margins as its parent's block flow sees them: its own
// joined with those of the first and last children they adjoin. An empty box
// whose top and bottom margins adjoin carries all of them in `top`.
struct BoxMargins {
    CollapsedMargin top, bottom;
    bool through = false;
};

// Border-box widths: with every wrapping opportunity taken, and with none.
struct IntrinsicWidths {
    float min = 0;
    float max = 0;
};

class LayoutEngine {
public:
    explicit LayoutEngine(Context& context);

    void layout_document(Element& root, Vector2f viewport);

    // Sizes the box and lays out everything inside it; the caller places it.
    BoxMargins layout_box(Element& element, const BoxConstraints& constraints);
    IntrinsicWidths intrinsic_widths(Element& element, float containing_width);
    // The same for the content box alone, whatever width the box asks for.
    IntrinsicWidths content_widths(Element& element);

    FontHandle font_for(const ComputedValues& values);
    FontMetrics metrics_for(const ComputedValues& values);
    ShapedText shape(const ComputedValues& values, std::string_view text);
    float text_width(const ComputedValues& values, std::string_view text);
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
    // The content of a block container: its height and the margins that
    // collapse through its top and bottom edges.
    struct Flow {
        float height = 0;
        CollapsedMargin leading, trailing;
        bool empty = false; // nothing separated the top margin from the bottom one
    };

    Edges edges_of(const Element& element, float containing_width) const;
    float border_width_from_property(const ComputedValues& values, const ComputedLength& length, float base,
                                     const Edges& edges, bool horizontal) const;
    float clamp_width(const ComputedValues& values, float border_width, float base, const Edges& edges) const;
    float clamp_height(const ComputedValues& values, float border_height, float base, const Edges& edges) const;

    // Content of a block container. Positions are relative to the element's
    // border box; `collapse_top` and `collapse_bottom` say whether the
    // element's own margins adjoin its children's.
    Flow layout_flow(Element& element, float content_width, float content_height, Vector2f content_origin,
                     bool collapse_top, bool collapse_bottom);
    float layout_flex(Element& element, float content_width, float content_height, Vector2f content_origin);
    // Lays out a run of inline-level children in line boxes; returns their
    // height and reports the widest line.
    float layout_inline_run(Element& container, const std::vector<Element*>& items, float content_width,
                            Vector2f origin, float& widest_line);
    IntrinsicWidths inline_run_widths(Element& container, const std::vector<Element*>& items);
    IntrinsicWidths flex_content_widths(Element& element);
    void layout_absolute_descendants(Element& containing_block, Vector2f cb_origin, Vector2f cb_size);
    void layout_absolute(Element& element, Element* containing_block, Vector2f cb_origin, Vector2f cb_size);
    void apply_relative_offset(Element& element, float containing_width, float containing_height);
    void reserve_scrollbar(Element& element, Edges& edges, float& content_width, bool& reserved);

    FontEngine* fonts_;
    const ComputedValues* last_font_values_ = nullptr;
    FontHandle last_font_ = 0;
    float dp_ratio_;
    Vector2f viewport_;
    int depth_ = 0;
};

bool is_atomic_inline(const Element& element);

} // namespace doc
