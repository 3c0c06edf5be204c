#include "layout_engine.hpp"

#include <algorithm>
#include <cmath>

namespace doc {

namespace {

struct FlexItem {
    Element* element;
    float margin_main_start = 0, margin_main_end = 0, margin_cross_start = 0, margin_cross_end = 0;
    bool auto_main_start = false, auto_main_end = false;
    float base = 0;         // flex base size (border box)
    float hypothetical = 0; // clamped base size
    float min_main = 0, max_main = 1.0e9f;
    float target = 0;
    bool frozen = false;
    float cross = 0;        // border-box cross size
    float baseline = 0;     // from the cross-start margin edge
    float main_position = 0, cross_position = 0;

    float outer_main() const { return target + margin_main_start + margin_main_end; }
    float outer_cross() const { return cross + margin_cross_start + margin_cross_end; }
};

struct FlexLine {
    size_t begin, end;
    float cross = 0;
    float max_baseline = 0;
};

} // namespace

float LayoutEngine::layout_flex(Element& element, float content_width, float content_height, Vector2f origin)
{
    const ComputedValues& values = element.computed();
    bool row = values.flex_direction == keyword::Row || values.flex_direction == keyword::RowReverse;
    bool reverse = values.flex_direction == keyword::RowReverse || values.flex_direction == keyword::ColumnReverse;
    float main_size = row ? content_width : content_height;
    bool main_definite = main_size >= 0;
    float cross_size = row ? content_height : content_width;
    float main_gap = (row ? values.column_gap : values.row_gap).resolve(std::max(0.0f, main_size), 0);
    float cross_gap = (row ? values.row_gap : values.column_gap).resolve(std::max(0.0f, cross_size), 0);

    std::vector<FlexItem> items;
    for (const auto& child : element.children()) {
        const ComputedValues& child_values = child->computed();
        if (child_values.display == keyword::DisplayNone || child->is_text_node())
            continue;
        if (child_values.is_out_of_flow()) {
            child->mutable_layout().position = origin;
            continue;
        }
        FlexItem item{child.get()};
        Edges edges = edges_of(*child, content_width);
        int main_start = row ? Left : Top, main_end = row ? Right : Bottom;
        int cross_start = row ? Top : Left, cross_end = row ? Bottom : Right;
        item.margin_main_start = edges.margin[main_start];
        item.margin_main_end = edges.margin[main_end];
        item.auto_main_start = edges.margin_auto[main_start];
        item.auto_main_end = edges.margin_auto[main_end];
        item.margin_cross_start = edges.margin[cross_start];
        item.margin_cross_end = edges.margin[cross_end];

        const ComputedLength& main_property = row ? child_values.width : child_values.height;
        float main_base = main_definite ? main_size : -1;
        float edge_sum = row ? edges.horizontal() : edges.vertical();
        auto to_border_box = [&](const ComputedLength& length) {
            return border_width_from_property(child_values, length, main_base, edges, row);
        };
        if (child_values.flex_basis.is_definite() &&
            (child_values.flex_basis.kind == ComputedLength::Kind::Px || main_definite)) {
            item.base = to_border_box(child_values.flex_basis);
        } else if (main_property.is_definite() && (main_property.kind == ComputedLength::Kind::Px || main_definite)) {
            item.base = to_border_box(main_property);
        } else if (row) {
            item.base = max_content_width(*child, content_width);
        } else {
            BoxConstraints constraints;
            constraints.containing_width = content_width;
            constraints.containing_height = content_height;
            if (child_values.width.is_auto() && values.align_items != keyword::AlignStretch)
                constraints.shrink_to_fit = true;
            else if (child_values.width.is_auto())
                constraints.border_width = std::max(0.0f, content_width - item.margin_cross_start - item.margin_cross_end);
            layout_box(*child, constraints);
            item.base = child->layout().size.y;
        }
        const ComputedLength& min_property = row ? child_values.min_width : child_values.min_height;
        const ComputedLength& max_property = row ? child_values.max_width : child_values.max_height;
        item.min_main = edge_sum;
        if (min_property.is_definite() && (min_property.kind == ComputedLength::Kind::Px || main_definite))
            item.min_main = std::max(edge_sum, to_border_box(min_property));
        if (max_property.is_definite() && (max_property.kind == ComputedLength::Kind::Px || main_definite))
            item.max_main = std::max(item.min_main, to_border_box(max_property));
        item.hypothetical = std::clamp(item.base, item.min_main, item.max_main);
        items.push_back(item);
    }

    // Lines.
    std::vector<FlexLine> lines;
    bool wrap = values.flex_wrap != keyword::NoWrap && main_definite;
    size_t begin = 0;
    while (begin < items.size()) {
        float used = 0;
        size_t end = begin;
        while (end < items.size()) {
            float outer = items[end].hypothetical + items[end].margin_main_start + items[end].margin_main_end;
            float with_gap = used + (end > begin ? main_gap : 0) + outer;
            if (wrap && end > begin && with_gap > main_size + 0.01f)
                break;
            used = with_gap;
            ++end;
        }
        lines.push_back({begin, end});
        begin = end;
    }

    // Flexible lengths, per line.
    float widest_main = 0;
    for (FlexLine& line : lines) {
        size_t count = line.end - line.begin;
        float gaps = main_gap * static_cast<float>(count > 0 ? count - 1 : 0);
        float available = main_definite ? main_size : 0;
        float hypothetical_sum = 0;
        for (size_t i = line.begin; i < line.end; ++i)
            hypothetical_sum += items[i].hypothetical + items[i].margin_main_start + items[i].margin_main_end;
        if (!main_definite)
            available = hypothetical_sum + gaps;
        bool grow = hypothetical_sum + gaps < available;
        for (size_t i = line.begin; i < line.end; ++i) {
            FlexItem& item = items[i];
            const ComputedValues& child_values = item.element->computed();
            float factor = grow ? child_values.flex_grow : child_values.flex_shrink;
            item.target = item.hypothetical;
            item.frozen = factor == 0 || (grow && item.base > item.hypothetical) || (!grow && item.base < item.hypothetical);
        }
        for (size_t round = 0; round <= count; ++round) {
            float used = gaps;
            float factors = 0;
            bool any_unfrozen = false;
            for (size_t i = line.begin; i < line.end; ++i) {
                FlexItem& item = items[i];
                const ComputedValues& child_values = item.element->computed();
                if (item.frozen) {
                    used += item.outer_main();
                } else {
                    any_unfrozen = true;
                    used += item.base + item.margin_main_start + item.margin_main_end;
                    factors += grow ? child_values.flex_grow : child_values.flex_shrink * item.base;
                }
            }
            if (!any_unfrozen)
                break;
            float free = available - used;
            if (grow && factors < 1 && factors > 0)
                free *= factors; // a total grow factor below one takes that share only
            float total_violation = 0;
            for (size_t i = line.begin; i < line.end; ++i) {
                FlexItem& item = items[i];
                if (item.frozen)
                    continue;
                const ComputedValues& child_values = item.element->computed();
                float share = factors > 0 ? (grow ? child_values.flex_grow : child_values.flex_shrink * item.base) / factors
                                          : 0;
                float unclamped = item.base + free * share;
                item.target = std::clamp(unclamped, item.min_main, item.max_main);
                total_violation += item.target - unclamped;
            }
            for (size_t i = line.begin; i < line.end; ++i) {
                FlexItem& item = items[i];
                if (item.frozen)
                    continue;
                // A positive total means minimum violations dominate: freeze
                // the items held at their minimum; negative, at their maximum.
                bool min_violated = item.target == item.min_main && total_violation > 0;
                bool max_violated = item.target == item.max_main && total_violation < 0;
                if (total_violation == 0 || min_violated || max_violated)
                    item.frozen = true;
            }
        }
        float line_main = gaps;
        for (size_t i = line.begin; i < line.end; ++i)
            line_main += items[i].outer_main();
        widest_main = std::max(widest_main, line_main);
    }
    if (!main_definite)
        main_size = widest_main;

    // Cross sizes: lay each item out at its main size.
    for (FlexLine& line : lines) {
        for (size_t i = line.begin; i < line.end; ++i) {
            FlexItem& item = items[i];
            Element& child = *item.element;
            BoxConstraints constraints;
            constraints.containing_width = content_width;
            constraints.containing_height = content_height;
            if (row) {
                constraints.border_width = item.target;
            } else {
                constraints.border_height = item.target;
                const ComputedValues& child_values = child.computed();
                if (child_values.width.is_auto()) {
                    if (values.align_items == keyword::AlignStretch)
                        constraints.border_width =
                            std::max(0.0f, content_width - item.margin_cross_start - item.margin_cross_end);
                    else
                        constraints.shrink_to_fit = true;
                }
            }
            layout_box(child, constraints);
            item.cross = row ? child.layout().size.y : child.layout().size.x;
            item.baseline = item.margin_cross_start + child.layout().baseline.value_or(item.cross);
            line.cross = std::max(line.cross, item.outer_cross());
            line.max_baseline = std::max(line.max_baseline, item.baseline);
        }
        if (values.align_items == keyword::AlignBaseline) {
            for (size_t i = line.begin; i < line.end; ++i)
                line.cross = std::max(line.cross, line.max_baseline - items[i].baseline + items[i].outer_cross());
        }
    }
    if (lines.size() == 1 && cross_size >= 0)
        lines[0].cross = cross_size;

    // Stretch items whose cross size is auto.
    if (values.align_items == keyword::AlignStretch) {
        for (FlexLine& line : lines) {
            for (size_t i = line.begin; i < line.end; ++i) {
                FlexItem& item = items[i];
                Element& child = *item.element;
                const ComputedLength& cross_property = row ? child.computed().height : child.computed().width;
                if (!cross_property.is_auto())
                    continue;
                float stretched = std::max(0.0f, line.cross - item.margin_cross_start - item.margin_cross_end);
                Edges edges = edges_of(child, content_width);
                stretched = row ? clamp_height(child.computed(), stretched, content_height, edges)
                                : clamp_width(child.computed(), stretched, content_width, edges);
                if (stretched == item.cross || !row)
                    continue;
                BoxConstraints constraints;
                constraints.containing_width = content_width;
                constraints.containing_height = content_height;
                constraints.border_width = item.target;
                constraints.border_height = stretched;
                layout_box(child, constraints);
                item.cross = stretched;
            }
        }
    }

    // Main-axis placement.
    for (FlexLine& line : lines) {
        size_t count = line.end - line.begin;
        float used = main_gap * static_cast<float>(count > 0 ? count - 1 : 0);
        int auto_margins = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            used += items[i].outer_main();
            auto_margins += items[i].auto_main_start + items[i].auto_main_end;
        }
        float free = main_size - used;
        float start = 0, between = main_gap;
        if (auto_margins > 0 && free > 0) {
            float each = free / static_cast<float>(auto_margins);
            for (size_t i = line.begin; i < line.end; ++i) {
                if (items[i].auto_main_start)
                    items[i].margin_main_start += each;
                if (items[i].auto_main_end)
                    items[i].margin_main_end += each;
            }
            free = 0;
        }
        switch (values.justify_content) {
        case keyword::JustifyFlexEnd: start = free; break;
        case keyword::JustifyCenter: start = free / 2; break;
        case keyword::JustifySpaceBetween:
            if (count > 1 && free > 0)
                between += free / static_cast<float>(count - 1);
            break;
        case keyword::JustifySpaceAround:
            if (free > 0) {
                between += free / static_cast<float>(count);
                start = free / static_cast<float>(count) / 2;
            }
            break;
        case keyword::JustifySpaceEvenly:
            if (free > 0) {
                between += free / static_cast<float>(count + 1);
                start = free / static_cast<float>(count + 1);
            }
            break;
        default: break;
        }
        float cursor = start;
        for (size_t i = line.begin; i < line.end; ++i) {
            FlexItem& item = items[i];
            item.main_position = cursor + item.margin_main_start;
            if (reverse)
                item.main_position = main_size - item.main_position - item.target;
            cursor += item.outer_main() + between;
        }
    }

    // Cross-axis placement.
    float cross_cursor = 0;
    for (FlexLine& line : lines) {
        for (size_t i = line.begin; i < line.end; ++i) {
            FlexItem& item = items[i];
            float free = line.cross - item.outer_cross();
            float offset = 0;
            switch (values.align_items) {
            case keyword::AlignFlexEnd: offset = free; break;
            case keyword::AlignCenter: offset = free / 2; break;
            case keyword::AlignBaseline: offset = line.max_baseline - item.baseline; break;
            default: break;
            }
            item.cross_position = cross_cursor + offset + item.margin_cross_start;
            ElementLayout& layout = item.element->mutable_layout();
            layout.position = row ? Vector2f{origin.x + item.main_position, origin.y + item.cross_position}
                                  : Vector2f{origin.x + item.cross_position, origin.y + item.main_position};
            if (row) {
                layout.margin[Left] = item.margin_main_start;
                layout.margin[Right] = item.margin_main_end;
            } else {
                layout.margin[Top] = item.margin_main_start;
                layout.margin[Bottom] = item.margin_main_end;
            }
            apply_relative_offset(*item.element, content_width, content_height);
            if (!element.layout().baseline && item.element->layout().baseline)
                element.mutable_layout().baseline = layout.position.y + *item.element->layout().baseline;
        }
        cross_cursor += line.cross + cross_gap;
    }
    float cross_total = lines.empty() ? 0 : cross_cursor - cross_gap;
    return row ? cross_total : main_size;
}

} // namespace doc
