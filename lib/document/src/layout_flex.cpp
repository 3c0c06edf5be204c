/*
 * Measures a flex container's content width and lays out its in-flow children. Layout works on one
 * list of items in stages that depend on each other: base sizes, sorting by order, splitting into
 * lines, flexing main sizes, laying out for cross sizes, stretching, then placing. Lines refer to
 * items by index, so the list must not change once they exist. An item may be laid out several
 * times, first to measure it and later at its final size, and the last layout is the one that
 * stays. Positions are stored in the children's layouts, and the container receives its baselines
 * and its content height.
 */
#include "layout_engine.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace doc {

namespace {

// Working state for one child during a single layout_flex call. Sizes are border-box sizes along
// the main or cross axis, and margins are kept apart from them. Start and end mean left and right
// or top and bottom, depending on the flex direction.
struct FlexItem {
    Element* element;
    float margin_main_start = 0, margin_main_end = 0, margin_cross_start = 0, margin_cross_end = 0;
    bool auto_main_start = false, auto_main_end = false, auto_cross_start = false, auto_cross_end = false;
    int align = keyword::AlignStretch; // in align-items terms
    float edges_main = 0;              // border and padding along the main axis
    float base = 0;                    // flex base size (border box)
    // The base size came from a definite flex-basis, so the automatic
    // minimum may lie above it; otherwise that minimum never does.
    bool base_from_basis = false;
    // The minimum follows the content and has not been settled yet.
    bool content_minimum = false;
    // The content's narrowest main size, when measuring the base size told it.
    std::optional<float> measured_minimum{};
    // Decides where lines break and whether a line grows or shrinks; the flexing itself starts
    // again from the unclamped base.
    float hypothetical = 0; // clamped base size
    float min_main = 0, max_main = 1.0e9f;
    float target = 0;
    float violation = 0; // clamped target minus the unclamped one
    // Once set it stays set for the rest of the flexing, and target is then final.
    bool frozen = false;
    float cross = 0;    // border-box cross size
    float baseline = 0; // from the cross-start margin edge
    // Measured from the container's content origin, which is added when the position is stored.
    float main_position = 0, cross_position = 0;

    // Uses target, so it means nothing before the line's flexible lengths are resolved.
    float outer_main() const { return target + margin_main_start + margin_main_end; }
    float outer_cross() const { return cross + margin_cross_start + margin_cross_end; }
    // An auto margin on the cross axis turns stretching off, because that margin is to absorb the
    // free space instead. A cross size that is set explicitly also wins over stretching.
    bool stretches(bool row) const {
        const ComputedValues& values = element->computed();
        return align == keyword::AlignStretch && (row ? values.height : values.width).is_auto() && !auto_cross_start &&
               !auto_cross_end;
    }
};

// A half-open range of indices into the sorted items; begin is less than end, since a line takes
// at least one item.
struct FlexLine {
    size_t begin, end;
    float cross = 0;
    // Of the items aligned on their baselines: the most room above the
    // baseline and below it.
    float max_ascent = 0, max_descent = 0;
    bool has_baseline_items = false;
};

bool is_row(const ComputedValues& values) {
    return values.flex_direction == keyword::Row || values.flex_direction == keyword::RowReverse;
}

} // namespace

// Gives the narrowest and widest content width without laying out lines. Hidden and out-of-flow
// children take no space and are not counted, so they add no gap either.
IntrinsicWidths LayoutEngine::flex_content_widths(Element& element) {
    // A row lays its items side by side, so their widths add up, except
    // that a wrapping row may break between any two; a column is as wide as
    // its widest item.
    const ComputedValues& values = element.computed();
    bool row = is_row(values);
    bool wrap = values.flex_wrap != keyword::NoWrap;
    float gap = values.column_gap.resolve(0, 0);
    IntrinsicWidths content;
    int count = 0;
    for (const auto& child : element.children()) {
        const ComputedValues& child_values = child->computed();
        if (child_values.display == keyword::DisplayNone || child_values.is_out_of_flow())
            continue;
        // A text node is measured as an inline run of its own. The other children are measured
        // with -1 because no containing width is known yet; for the same reason margins and gaps
        // resolve against 0.
        IntrinsicWidths widths =
            child->is_text_node() ? inline_run_widths(element, {child.get()}) : intrinsic_widths(*child, -1);
        float margins = child_values.margin[Left].resolve(0, 0) + child_values.margin[Right].resolve(0, 0);
        widths.min += margins;
        widths.max += margins;
        // Two items with minimum and maximum widths 40/100 and 60/80 and a gap of 10 give 110/190
        // in a row that cannot wrap, 60/190 in a wrapping row and 60/100 in a column.
        content.min = row && !wrap ? content.min + widths.min : std::max(content.min, widths.min);
        content.max = row ? content.max + widths.max : std::max(content.max, widths.max);
        ++count;
    }
    if (row && count > 1) {
        float gaps = gap * static_cast<float>(count - 1);
        content.max += gaps;
        if (!wrap)
            content.min += gaps;
    }
    return content;
}

// A negative content_height means the height is not definite. The origin is the content box's
// corner relative to the element's border box, and so are the positions and baselines written
// here. The return value is the content height in either direction.
float LayoutEngine::layout_flex(Element& element, float content_width, float content_height, Vector2f origin) {
    const ComputedValues& values = element.computed();
    bool row = is_row(values);
    bool reverse = values.flex_direction == keyword::RowReverse || values.flex_direction == keyword::ColumnReverse;
    float main_size = row ? content_width : content_height;
    bool main_definite = main_size >= 0;
    float cross_size = row ? content_height : content_width;
    // An indefinite size is -1, so it is raised to 0 before a gap is resolved against it.
    float main_gap = (row ? values.column_gap : values.row_gap).resolve(std::max(0.0f, main_size), 0);
    float cross_gap = (row ? values.row_gap : values.column_gap).resolve(std::max(0.0f, cross_size), 0);
    // From here on margins are picked through these four side indices, which lets one piece of
    // code serve both rows and columns.
    int main_start = row ? Left : Top, main_end = row ? Right : Bottom;
    int cross_start = row ? Top : Left, cross_end = row ? Bottom : Right;

    // A column item is laid out at its cross size to learn its content's
    // height.
    auto column_constraints = [&](const FlexItem& item) {
        BoxConstraints constraints;
        constraints.containing_width = content_width;
        constraints.containing_height = content_height;
        // An auto width either fills the container less the item's margins or shrinks to the
        // content. Any other width is left for layout_box to resolve. The item's margins and
        // alignment must be set before this is called.
        if (item.element->computed().width.is_auto()) {
            if (item.stretches(false))
                constraints.border_width =
                    std::max(0.0f, content_width - item.margin_cross_start - item.margin_cross_end);
            else
                constraints.shrink_to_fit = true;
        }
        return constraints;
    };

    std::vector<FlexItem> items;
    for (const auto& child : element.children()) {
        const ComputedValues& child_values = child->computed();
        if (child_values.display == keyword::DisplayNone || child->is_text_node())
            continue;
        // An out-of-flow child gets the content origin as its position and takes no further part:
        // it uses no space and adds no gap.
        if (child_values.is_out_of_flow()) {
            child->mutable_layout().position = origin;
            continue;
        }
        FlexItem item{child.get()};
        Edges edges = edges_of(*child, content_width);
        item.margin_main_start = edges.margin[main_start];
        item.margin_main_end = edges.margin[main_end];
        item.auto_main_start = edges.margin_auto[main_start];
        item.auto_main_end = edges.margin_auto[main_end];
        item.margin_cross_start = edges.margin[cross_start];
        item.margin_cross_end = edges.margin[cross_end];
        item.auto_cross_start = edges.margin_auto[cross_start];
        item.auto_cross_end = edges.margin_auto[cross_end];
        item.align = child_values.used_align_self(values);
        // Baselines are measured vertically, so they cannot align items across a column. After
        // this, baseline alignment occurs only in rows.
        if (item.align == keyword::AlignBaseline && !row)
            item.align = keyword::AlignFlexStart;
        item.edges_main = row ? edges.horizontal() : edges.vertical();

        const ComputedLength& main_property = row ? child_values.width : child_values.height;
        // Passes on -1 when the main size is indefinite, so that it is not taken for a real size
        // of zero.
        float main_base = main_definite ? main_size : -1;
        auto to_border_box = [&](const ComputedLength& length) {
            return border_width_from_property(child_values, length, main_base, edges, row);
        };
        // Pixel lengths are always usable; other definite lengths need a definite main size to
        // resolve against.
        auto definite = [&](const ComputedLength& length) {
            return length.is_definite() && (length.kind == ComputedLength::Kind::Px || main_definite);
        };
        // The order of these branches is the order of precedence: flex-basis, then width or
        // height, then the content.
        if (definite(child_values.flex_basis)) {
            item.base = to_border_box(child_values.flex_basis);
            item.base_from_basis = true;
        } else if (definite(main_property)) {
            item.base = to_border_box(main_property);
        } else if (row) {
            // One measurement yields both the base size and the content minimum, which saves
            // measuring again if the item has to shrink.
            IntrinsicWidths widths = intrinsic_widths(*child, content_width);
            item.base = widths.max;
            item.measured_minimum = widths.min;
        } else {
            // A column item's height depends on its width, so it must really be laid out. That
            // height serves as both base size and content minimum.
            BoxConstraints constraints = column_constraints(item);
            layout_box(*child, constraints);
            item.base = child->layout().size.y;
            item.measured_minimum = item.base;
        }
        const ComputedLength& min_property = row ? child_values.min_width : child_values.min_height;
        const ComputedLength& max_property = row ? child_values.max_width : child_values.max_height;
        // The border box can never be smaller than its own border and padding.
        item.min_main = item.edges_main;
        if (definite(min_property))
            item.min_main = std::max(item.edges_main, to_border_box(min_property));
        // Keeping the maximum at or above the minimum lets a minimum win a conflict, and
        // std::clamp requires that order.
        if (definite(max_property))
            item.max_main = std::max(item.min_main, to_border_box(max_property));
        // Items that do not scroll shrink no further than their content
        // unless a minimum says otherwise.
        item.content_minimum = min_property.is_auto() && !child_values.clips_content();
        // Only a flag is kept here, because finding the content minimum may need another
        // measurement or layout. It is settled later for items that turn out to need it.
        items.push_back(item);
    }
    // The sort is stable, so items of equal order stay in document order. It has to come before
    // lines are built, since order decides which items share a line.
    if (std::any_of(items.begin(), items.end(),
                    [](const FlexItem& item) { return item.element->computed().order != 0; }))
        std::stable_sort(items.begin(), items.end(), [](const FlexItem& a, const FlexItem& b) {
            return a.element->computed().order < b.element->computed().order;
        });

    // The content-based minimum: the content's narrowest main size, never
    // above a definite size the item asks for nor above its maximum.
    auto settle_minimum = [&](FlexItem& item) {
        if (!item.content_minimum)
            return;
        // Clearing the flag makes a second call free, so an item settled for its flex-basis is not
        // measured again when its line shrinks.
        item.content_minimum = false;
        Element& child = *item.element;
        const ComputedValues& child_values = child.computed();
        float content;
        if (item.measured_minimum) {
            content = *item.measured_minimum;
        } else if (row) {
            // The width property must not affect this measurement, so the content box is measured
            // alone and the edges are added to get a border-box size.
            content = content_widths(child).min + item.edges_main;
        } else {
            BoxConstraints constraints = column_constraints(item);
            // Without this a set height would be measured in place of the content. The size this
            // leaves in the child is overwritten by the cross-size pass.
            constraints.auto_height = true;
            layout_box(child, constraints);
            content = child.layout().size.y;
        }
        const ComputedLength& main_property = row ? child_values.width : child_values.height;
        // Content 120 wide in an item with a border-box width of 80 gives a minimum of 80, so the
        // item may still be as small as it asked to be.
        if (main_property.is_definite() && (main_property.kind == ComputedLength::Kind::Px || main_definite)) {
            Edges edges = edges_of(child, content_width);
            content = std::min(content, border_width_from_property(child_values, main_property,
                                                                   main_definite ? main_size : -1, edges, row));
        }
        // The minimum is only ever raised, and not past the maximum, so the range stays valid for
        // std::clamp.
        item.min_main = std::max(item.min_main, std::min(content, item.max_main));
    };
    for (FlexItem& item : items) {
        // A flex-basis can lie below the content: with basis 0 and a content minimum of 60, the
        // item must count as 60 when lines are broken. Other items wait until they are about to
        // shrink.
        if (item.base_from_basis)
            settle_minimum(item);
        item.hypothetical = std::clamp(item.base, item.min_main, item.max_main);
    }

    // Lines.
    std::vector<FlexLine> lines;
    // Without a definite main size there is no limit to break at, so all items go on one line.
    bool wrap = values.flex_wrap != keyword::NoWrap && main_definite;
    size_t begin = 0;
    while (begin < items.size()) {
        float used = 0;
        size_t end = begin;
        while (end < items.size()) {
            float outer = items[end].hypothetical + items[end].margin_main_start + items[end].margin_main_end;
            float with_gap = used + (end > begin ? main_gap : 0) + outer;
            // A line's first item is accepted even if it is too large, otherwise the loop would
            // not advance. The small tolerance keeps rounding from causing a break. With a size of
            // 300 and a gap of 10, items of 140, 140 and 100 reach 290 after two, and the third
            // would reach 400, so it starts a new line.
            if (wrap && end > begin && with_gap > main_size + 0.01f)
                break;
            used = with_gap;
            ++end;
        }
        lines.push_back({begin, end});
        begin = end;
    }

    // Flexible lengths, per line. Growing shares the free space by grow
    // factor; shrinking takes it by shrink factor times the content-box base
    // size, so a small item gives up little.
    float widest_main = 0;
    for (FlexLine& line : lines) {
        size_t count = line.end - line.begin;
        float gaps = main_gap * static_cast<float>(count > 0 ? count - 1 : 0);
        float hypothetical_sum = gaps;
        for (size_t i = line.begin; i < line.end; ++i)
            hypothetical_sum += items[i].hypothetical + items[i].margin_main_start + items[i].margin_main_end;
        // An indefinite container is exactly as large as its line's clamped items.
        float available = main_definite ? main_size : hypothetical_sum;
        // The direction is chosen once per line and holds for all rounds, even as items freeze.
        bool grow = hypothetical_sum < available;
        auto factor_of = [&](const FlexItem& item) {
            const ComputedValues& child_values = item.element->computed();
            return grow ? child_values.flex_grow : child_values.flex_shrink;
        };
        for (size_t i = line.begin; i < line.end; ++i) {
            FlexItem& item = items[i];
            item.target = item.hypothetical;
            // Items that cannot flex keep their clamped size: those with a zero factor, and those
            // already held by the limit they would move towards, such as a growing item whose base
            // exceeds its maximum.
            item.frozen = factor_of(item) == 0 || (grow && item.base > item.hypothetical) ||
                          (!grow && item.base < item.hypothetical);
            // Must come before the rounds below, which clamp against this minimum.
            if (!grow && !item.frozen)
                settle_minimum(item);
        }
        // Frozen items count at their final size, the others at their base, so space that a frozen
        // item could not use goes back to the rest.
        auto free_space = [&] {
            float used = gaps;
            for (size_t i = line.begin; i < line.end; ++i) {
                const FlexItem& item = items[i];
                used += (item.frozen ? item.target : item.base) + item.margin_main_start + item.margin_main_end;
            }
            return available - used;
        };
        // Taken after the first freezing and kept, so that factors below one refer to the same
        // amount in every round. With 200 free, a single item with a grow factor of 0.25 takes 50.
        float initial_free = free_space();
        // A round freezes at least one item: all of them when the violations cancel out, otherwise
        // those on the dominant side. The loop therefore ends within count rounds.
        for (size_t round = 0; round <= count; ++round) {
            float factors = 0, scaled_factors = 0;
            for (size_t i = line.begin; i < line.end; ++i) {
                if (!items[i].frozen) {
                    factors += factor_of(items[i]);
                    // Border and padding cannot shrink, so they carry no weight. Two items without
                    // edges, with bases 100 and 200 and equal shrink factors in a space of 240,
                    // must lose 60 and give up 20 and 40.
                    scaled_factors += factor_of(items[i]) * std::max(0.0f, items[i].base - items[i].edges_main);
                }
            }
            bool any_unfrozen = std::any_of(items.begin() + static_cast<ptrdiff_t>(line.begin),
                                            items.begin() + static_cast<ptrdiff_t>(line.end),
                                            [](const FlexItem& item) { return !item.frozen; });
            if (!any_unfrozen)
                break;
            float free = free_space();
            // Factors summing to less than one take only that share.
            if (factors < 1 && std::abs(initial_free * factors) < std::abs(free))
                free = initial_free * factors;
            // In a space of 300, items with bases 50 and 100 and grow factors 1 and 2 would become
            // 100 and 200. If the first has a maximum of 80, its violation is -20 and it freezes
            // at 80; the next round gives the remaining 120 to the second, which ends at 220.
            float total_violation = 0;
            for (size_t i = line.begin; i < line.end; ++i) {
                FlexItem& item = items[i];
                if (item.frozen)
                    continue;
                float unclamped = item.base;
                if (grow && factors > 0)
                    unclamped += free * factor_of(item) / factors;
                else if (!grow && scaled_factors > 0)
                    unclamped -=
                        std::abs(free) * factor_of(item) * std::max(0.0f, item.base - item.edges_main) / scaled_factors;
                item.target = std::clamp(unclamped, item.min_main, item.max_main);
                item.violation = item.target - unclamped;
                total_violation += item.violation;
            }
            // A positive total means minimum violations dominate: freeze the
            // items held at their minimum; negative, at their maximum.
            for (size_t i = line.begin; i < line.end; ++i) {
                FlexItem& item = items[i];
                if (!item.frozen)
                    item.frozen = total_violation == 0 || (total_violation > 0 && item.violation > 0) ||
                                  (total_violation < 0 && item.violation < 0);
            }
        }
        float line_main = gaps;
        for (size_t i = line.begin; i < line.end; ++i)
            line_main += items[i].outer_main();
        widest_main = std::max(widest_main, line_main);
    }
    // Placement needs a real main size, so an indefinite one becomes that of the content, or 0
    // when there are no items.
    if (!main_definite)
        main_size = widest_main;

    // Cross sizes: lay each item out at its main size.
    for (FlexLine& line : lines) {
        for (size_t i = line.begin; i < line.end; ++i) {
            FlexItem& item = items[i];
            Element& child = *item.element;
            BoxConstraints constraints;
            if (row) {
                constraints.containing_width = content_width;
                constraints.containing_height = content_height;
                constraints.border_width = item.target;
            } else {
                constraints = column_constraints(item);
                // The flexed height is imposed here, while the width is chosen as it was during
                // measuring.
                constraints.border_height = item.target;
            }
            layout_box(child, constraints);
            item.cross = row ? child.layout().size.y : child.layout().size.x;
            // An item without a baseline uses its bottom border edge, which is why cross is set
            // first.
            item.baseline = item.margin_cross_start + child.layout().baseline.value_or(item.cross);
            line.cross = std::max(line.cross, item.outer_cross());
            if (item.align == keyword::AlignBaseline) {
                line.has_baseline_items = true;
                line.max_ascent = std::max(line.max_ascent, item.baseline);
                line.max_descent = std::max(line.max_descent, item.outer_cross() - item.baseline);
            }
        }
        // Aligning baselines can need more room than any one item: 20 above and 5 below next to 12
        // above and 15 below takes 35, though the items are only 25 and 27 tall.
        line.cross = std::max(line.cross, line.max_ascent + line.max_descent);
    }
    // A single line takes the container's definite cross size even if its items are larger, and
    // they then overflow. This must precede stretching and alignment, which both measure against
    // the line.
    if (lines.size() == 1 && cross_size >= 0)
        lines[0].cross = cross_size;

    // Stretch row items whose height is auto; column items were laid out
    // at the stretched width already.
    if (row) {
        for (FlexLine& line : lines) {
            for (size_t i = line.begin; i < line.end; ++i) {
                FlexItem& item = items[i];
                if (!item.stretches(true))
                    continue;
                Element& child = *item.element;
                Edges edges = edges_of(child, content_width);
                // The stretched height still obeys the item's minimum and maximum height, so the
                // item may end up shorter or taller than its line.
                float stretched = clamp_height(
                    child.computed(), std::max(0.0f, line.cross - item.margin_cross_start - item.margin_cross_end),
                    content_height, edges);
                // Skips a second layout that would give the same height.
                if (stretched == item.cross)
                    continue;
                BoxConstraints constraints;
                constraints.containing_width = content_width;
                constraints.containing_height = content_height;
                constraints.border_width = item.target;
                constraints.border_height = stretched;
                // Laid out again, not merely resized, so that the item's content is arranged for
                // the new height.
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
        // Negative when the items overflow the line.
        float free = main_size - used;
        float start = 0, between = main_gap;
        // Auto margins take all positive free space before justify-content sees it. One item of
        // 100 with two auto margins in a space of 300 gets 100 on either side.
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
        // With three items and 60 free, space-between adds 30 to each gap, space-around adds 20
        // with 10 at the ends, and space-evenly uses 15 throughout. On overflow these three fall
        // back to the start, while centre and end use the negative free space and let items stick
        // out before the start.
        switch (values.justify_content) {
        case keyword::JustifyFlexEnd:
            start = free;
            break;
        case keyword::JustifyCenter:
            start = free / 2;
            break;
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
        default:
            break;
        }
        float cursor = start;
        for (size_t i = line.begin; i < line.end; ++i) {
            FlexItem& item = items[i];
            item.main_position = cursor + item.margin_main_start;
            // Reversed directions are computed forwards and then mirrored: an item of 80 at
            // position 0 in a space of 300 moves to 220.
            if (reverse)
                item.main_position = main_size - item.main_position - item.target;
            cursor += item.outer_main() + between;
        }
    }

    // Cross-axis placement. Auto margins take the free space before the
    // item's alignment applies.
    float cross_cursor = 0;
    // Both stay empty if no item has a baseline, and the container then reports none.
    std::optional<float> first_baseline, last_baseline;
    for (FlexLine& line : lines) {
        for (size_t i = line.begin; i < line.end; ++i) {
            FlexItem& item = items[i];
            float free = line.cross - item.outer_cross();
            float offset = 0;
            if (item.auto_cross_start || item.auto_cross_end) {
                // Two auto margins centre the item and a single one pushes it to the opposite
                // side. An item larger than its line stays at the cross start.
                if (free > 0)
                    offset = item.auto_cross_start ? (item.auto_cross_end ? free / 2 : free) : 0;
            } else {
                switch (item.align) {
                case keyword::AlignFlexEnd:
                    offset = free;
                    break;
                case keyword::AlignCenter:
                    offset = free / 2;
                    break;
                case keyword::AlignBaseline:
                    // Moves the item down until its baseline meets the lowest one in the line:
                    // with a line ascent of 20, an item whose baseline is at 12 moves by 8.
                    offset = line.max_ascent - item.baseline;
                    break;
                default:
                    break;
                }
            }
            item.cross_position = cross_cursor + offset + item.margin_cross_start;
            ElementLayout& layout = item.element->mutable_layout();
            layout.position = row ? Vector2f{origin.x + item.main_position, origin.y + item.cross_position}
                                  : Vector2f{origin.x + item.cross_position, origin.y + item.main_position};
            // Auto margins received their share after the item's last layout, so the main-axis
            // margins have to be stored again here.
            layout.margin[main_start] = item.margin_main_start;
            layout.margin[main_end] = item.margin_main_end;
            apply_relative_offset(*item.element, content_width, content_height);
        }
        // The container's baselines: those of the items aligned on theirs,
        // else of the first (or last) item that has one.
        for (size_t i = line.begin; i < line.end; ++i) {
            const ElementLayout& layout = items[i].element->layout();
            if (!layout.baseline || (line.has_baseline_items && items[i].align != keyword::AlignBaseline))
                continue;
            float baseline = layout.position.y + *layout.baseline;
            if (!first_baseline)
                first_baseline = baseline;
            // Overwritten by later items of the last line, so the final one stays, whereas the
            // first baseline is set just once.
            if (&line == &lines.back())
                last_baseline = baseline;
        }
        cross_cursor += line.cross + cross_gap;
    }
    element.mutable_layout().baseline = first_baseline;
    // If no item in the last line has a baseline, the first baseline stands in for it.
    element.mutable_layout().last_baseline = last_baseline ? last_baseline : first_baseline;
    // Each line adds a gap after itself, so the trailing one is removed: lines of 30 and 40 with a
    // gap of 10 bring the cursor to 90 and the total to 80. Without lines there is no gap to
    // remove.
    float cross_total = lines.empty() ? 0 : cross_cursor - cross_gap;
    return row ? cross_total : main_size;
}

} // namespace doc
