/*
 * Gives elements their sizes and positions, starting from layout_document. layout_box settles the
 * width, then any definite height, lays out the content through layout_flow or layout_flex, and
 * places absolute descendants once the final size is known. Positions are relative to the parent's
 * border box and are set by the caller, while layout_box returns the margins that may still
 * collapse with its neighbours. A negative containing size means unknown, in which case
 * percentages against it are mostly treated as auto. depth_ is shared by layout and width
 * measuring and must go back down on leaving.
 */
#include "document/context.hpp"
#include "document/font_engine.hpp"
#include "document/text_node.hpp"
#include "layout_engine.hpp"

#include <algorithm>
#include <cmath>

namespace doc {

namespace {

// Deeper trees than this are not laid out, so that hostile documents cannot
// exhaust the stack.
constexpr int max_layout_depth = 200;

// Resets the whole tree, because later steps use laid_out to skip boxes that this layout did not
// reach.
void clear_layout(Element& element) {
    element.mutable_layout().laid_out = false;
    if (auto* text = dynamic_cast<TextNode*>(&element))
        text->fragments().clear();
    for (const auto& child : element.children())
        clear_layout(*child);
}

} // namespace

// Tells whether an inline-level element is placed in a line as one box. A plain inline element
// qualifies when it has an intrinsic size, as an image does; the const_cast is there because
// intrinsic_size is not const.
bool is_atomic_inline(const Element& element) {
    const ComputedValues& values = element.computed();
    return values.display == keyword::DisplayInlineBlock || values.display == keyword::DisplayInlineFlex ||
           values.display == keyword::DisplayInlineTable ||
           (values.display == keyword::DisplayInline && const_cast<Element&>(element).intrinsic_size().has_value());
}

LayoutEngine::LayoutEngine(Context& context)
    : fonts_(context.font_engine()), dp_ratio_(context.density_independent_pixel_ratio()) {}

// Returns 0 when there is no font engine or the size is not positive, and the callers then use
// their fallback figures.
FontHandle LayoutEngine::font_for(const ComputedValues& values) {
    if (!fonts_ || values.font_size <= 0)
        return 0;
    // Styles hold still while layout runs, and the words of one text node
    // ask for the same font one after another.
    if (&values != last_font_values_) {
        // The cache is keyed by the address of the values alone, so a style altered in place
        // during layout would keep its old font.
        last_font_values_ = &values;
        last_font_ = fonts_->get_font(values.font_family, values.font_weight,
                                      values.font_style == keyword::FontStyleItalic, values.font_size);
    }
    return last_font_;
}

FontMetrics LayoutEngine::metrics_for(const ComputedValues& values) {
    if (FontHandle font = font_for(values))
        return fonts_->metrics(font);
    // Fallback metrics in proportion to the font size: size 10 gives ascent 8, descent 2 and line
    // height 12.
    return {values.font_size * 0.8f, values.font_size * 0.2f, values.font_size * 1.2f};
}

ShapedText LayoutEngine::shape(const ComputedValues& values, std::string_view text) {
    if (FontHandle font = font_for(values))
        return fonts_->shape(font, text, values.letter_spacing);
    // Without fonts every character is half an em wide, which keeps layout
    // deterministic for documents drawn without text.
    ShapedText shaped;
    size_t characters = 0;
    for (char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Letter spacing is added after every character, the last included. Four characters at size 10
    // with spacing 1 take 4 * (5 + 1) = 24.
    shaped.width = static_cast<float>(characters) * (values.font_size * 0.5f + values.letter_spacing);
    return shaped;
}

float LayoutEngine::text_width(const ComputedValues& values, std::string_view text) {
    if (FontHandle font = font_for(values))
        return fonts_->text_width(font, text, values.letter_spacing);
    // No font was found, so shape takes its half-em fallback as well.
    return shape(values, text).width;
}

// Resolves margins and padding on all four sides against the containing width, top and bottom
// included, as CSS does. An unknown width counts as 0. Padding cannot go below zero but margins
// can, and auto margins are flagged for the caller to distribute.
LayoutEngine::Edges LayoutEngine::edges_of(const Element& element, float containing_width) const {
    const ComputedValues& values = element.computed();
    Edges edges;
    float base = std::max(0.0f, containing_width);
    for (int side = 0; side < 4; ++side) {
        edges.margin_auto[side] = values.margin[side].is_auto();
        edges.margin[side] = values.margin[side].resolve(base, 0);
        edges.padding[side] = std::max(0.0f, values.padding[side].resolve(base, 0));
        edges.border[side] = values.border_width[side];
    }
    return edges;
}

// Turns a styled length into a border-box size on either axis. With edges of 30 in total, a length
// of 100 gives 100 under border-box and 130 under content-box; a border-box length of 20 is raised
// to 30 so that the edges fit.
float LayoutEngine::border_width_from_property(const ComputedValues& values, const ComputedLength& length, float base,
                                               const Edges& edges, bool horizontal) const {
    float value = length.resolve(base, 0);
    if (values.box_sizing == keyword::BorderBox)
        return std::max(value, horizontal ? edges.horizontal() : edges.vertical());
    return std::max(0.0f, value) + (horizontal ? edges.horizontal() : edges.vertical());
}

// The maximum is applied before the minimum, so the minimum wins a conflict: 500 with a maximum of
// 300 and a minimum of 400 ends at 400. Percentage limits are ignored while the base is unknown.
float LayoutEngine::clamp_width(const ComputedValues& values, float border_width, float base,
                                const Edges& edges) const {
    if (values.max_width.is_definite() && (values.max_width.kind == ComputedLength::Kind::Px || base >= 0))
        border_width = std::min(border_width, border_width_from_property(values, values.max_width, base, edges, true));
    if (values.min_width.is_definite() && (values.min_width.kind == ComputedLength::Kind::Px || base >= 0))
        border_width = std::max(border_width, border_width_from_property(values, values.min_width, base, edges, true));
    return std::max(border_width, edges.horizontal());
}

// Follows the same order as clamp_width, with percentage limits ignored when the containing height
// is negative.
float LayoutEngine::clamp_height(const ComputedValues& values, float border_height, float base,
                                 const Edges& edges) const {
    if (values.max_height.is_definite() && (values.max_height.kind == ComputedLength::Kind::Px || base >= 0))
        border_height =
            std::min(border_height, border_width_from_property(values, values.max_height, base, edges, false));
    if (values.min_height.is_definite() && (values.min_height.kind == ComputedLength::Kind::Px || base >= 0))
        border_height =
            std::max(border_height, border_width_from_property(values, values.min_height, base, edges, false));
    return std::max(border_height, edges.vertical());
}

void LayoutEngine::layout_document(Element& root, Vector2f viewport) {
    clear_layout(root);
    // Stored before any box is laid out, because layout_box uses it to place absolute boxes under
    // a root that is not positioned.
    viewport_ = viewport;
    if (root.computed().is_out_of_flow()) {
        // Placed in the viewport like any absolutely positioned box.
        root.mutable_layout().position = {};
        // The position just cleared serves as the static position, so a root without insets lands
        // at the viewport's corner plus its margins.
        layout_absolute(root, nullptr, {}, viewport);
        return;
    }
    BoxConstraints constraints;
    constraints.containing_width = viewport.x;
    constraints.containing_height = viewport.y;
    layout_box(root, constraints);
    // layout_box leaves the position to its caller, and the root has no parent flow to place it.
    root.mutable_layout().position = {root.layout().margin[Left], root.layout().margin[Top]};
}

// Sizes one box and its content. Border sizes given in the constraints override the style. The
// returned margins are the box's own, joined by those of children that collapse through its edges,
// so the caller must use them and not layout.margin to space siblings.
BoxMargins LayoutEngine::layout_box(Element& element, const BoxConstraints& constraints) {
    ElementLayout& layout = element.mutable_layout();
    layout.laid_out = true;
    const ComputedValues& values = element.computed();
    Edges edges = edges_of(element, constraints.containing_width);
    BoxMargins margins;
    margins.top.add(edges.margin[Top]);
    margins.bottom.add(edges.margin[Bottom]);
    // At the limit the box gets a zero size and its children are not visited; its margins still
    // count for the parent.
    if (depth_ >= max_layout_depth) {
        layout.size = {};
        return margins;
    }
    ++depth_;
    std::optional<Vector2f> intrinsic = element.intrinsic_size();
    float cb_width = constraints.containing_width;
    float cb_height = constraints.containing_height;

    float width;
    if (constraints.border_width) {
        width = *constraints.border_width;
    } else {
        // The first rule that applies decides: a styled width, the intrinsic width, shrink-to-fit,
        // or filling the containing block. A percentage of an unknown width falls through to the
        // later rules.
        if (values.width.kind == ComputedLength::Kind::Px ||
            (values.width.kind == ComputedLength::Kind::Percent && cb_width >= 0)) {
            width = border_width_from_property(values, values.width, cb_width, edges, true);
        } else if (intrinsic) {
            width = intrinsic->x + edges.horizontal();
        } else if (constraints.shrink_to_fit) {
            IntrinsicWidths content = intrinsic_widths(element, cb_width);
            float available = std::max(0.0f, cb_width - edges.margin[Left] - edges.margin[Right]);
            // Takes the available width, but no more than the content's maximum and no less than
            // its minimum. With 40 and 200 as limits, 120 available gives 120, 20 gives 40 and 500
            // gives 200.
            width = std::min(content.max, std::max(content.min, available));
        } else {
            width = std::max(0.0f, cb_width - edges.margin[Left] - edges.margin[Right]);
        }
        // A width forced through the constraints skips this step; layout_absolute clamps its own
        // before passing it.
        width = clamp_width(values, width, cb_width, edges);
    }

    // Stays -1 when the height has to come from the content.
    float definite_height = -1;
    if (constraints.border_height) {
        definite_height = *constraints.border_height;
    } else if (!constraints.auto_height && (values.height.kind == ComputedLength::Kind::Px ||
                                            (values.height.kind == ComputedLength::Kind::Percent && cb_height >= 0))) {
        definite_height = clamp_height(
            values, border_width_from_property(values, values.height, cb_height, edges, false), cb_height, edges);
    }

    layout.margin = edges.margin;
    layout.border = edges.border;
    layout.padding = edges.padding;
    // layout_content subtracts this width, so it must be zero on the first pass. The baselines are
    // cleared too, since an element with an intrinsic size has no flow that would replace old
    // ones.
    layout.scrollbar_width = 0;
    layout.baseline.reset();
    layout.last_baseline.reset();

    // A box that starts a formatting context of its own keeps its children's
    // margins inside; so do borders and padding between them.
    bool block_flow = !intrinsic && !values.is_flex_container();
    bool own_context = !constraints.in_block_flow || !block_flow || values.display == keyword::DisplayFlowRoot ||
                       values.clips_content();
    bool collapse_top = !own_context && edges.border[Top] == 0 && edges.padding[Top] == 0;
    // The last child's margin can pass through the bottom edge just when the height follows the
    // content; a definite or minimum height would come between the two margins.
    bool collapse_bottom = !own_context && edges.border[Bottom] == 0 && edges.padding[Bottom] == 0 &&
                           definite_height < 0 && values.min_height.resolve(cb_height, 0) <= 0;

    bool scroll_y = values.overflow_y == keyword::OverflowScroll || values.overflow_y == keyword::OverflowAuto;
    bool reserved = values.overflow_y == keyword::OverflowScroll;
    float content_width = std::max(0.0f, width - edges.horizontal());
    // An unknown height is handed on as -1, so percentage heights of children are treated as auto.
    float content_height_limit = definite_height >= 0 ? std::max(0.0f, definite_height - edges.vertical()) : -1;
    // Content taller than this overflows: the definite height, or else the
    // maximum height.
    float overflow_limit = content_height_limit;
    if (overflow_limit < 0 && values.max_height.is_definite() &&
        (values.max_height.kind == ComputedLength::Kind::Px || cb_height >= 0))
        overflow_limit = std::max(0.0f, border_width_from_property(values, values.max_height, cb_height, edges, false) -
                                            edges.vertical());
    // May run twice, the second time with the scroll bar's width taken off, so it reads
    // layout.scrollbar_width afresh.
    auto layout_content = [&] {
        float usable_width = std::max(0.0f, content_width - layout.scrollbar_width);
        Vector2f origin{edges.border[Left] + edges.padding[Left], edges.border[Top] + edges.padding[Top]};
        Flow flow;
        if (intrinsic) {
            flow.height = intrinsic->y;
            // Keeps the aspect ratio when just the width is styled: a 200 by 100 image at a usable
            // width of 100 becomes 50 high.
            if (values.width.is_definite() && intrinsic->x > 0 && !values.height.is_definite())
                flow.height = intrinsic->y * usable_width / intrinsic->x;
        } else if (values.is_flex_container()) {
            flow.height = layout_flex(element, usable_width, content_height_limit, origin);
        } else {
            flow = layout_flow(element, usable_width, content_height_limit, origin, collapse_top, collapse_bottom);
        }
        return flow;
    };
    Flow flow = layout_content();
    // overflow-y: scroll reserves the bar regardless, while auto waits for real overflow; the half
    // pixel of slack keeps rounding from bringing up a bar. The narrower width can rewrap the
    // content, which is why it is laid out again.
    if (scroll_y && (reserved || (overflow_limit >= 0 && flow.height > overflow_limit + 0.5f))) {
        reserve_scrollbar(element, edges, content_width, reserved);
        if (layout.scrollbar_width > 0)
            flow = layout_content();
    }
    float content_height = flow.height;

    float height = definite_height >= 0 ? definite_height
                                        : clamp_height(values, content_height + edges.vertical(), cb_height, edges);
    layout.size = {width, height};
    // Margins that escaped through the top and bottom edges join the box's own, so the parent
    // collapses them as one.
    margins.top.add(flow.leading);
    margins.bottom.add(flow.trailing);
    // With no height, border, padding or content in between, the top and bottom margins meet. They
    // are merged into top, and through tells layout_flow that the box does not separate its
    // neighbours' margins.
    if (flow.empty && collapse_bottom && height <= 0) {
        margins.top.add(margins.bottom);
        margins.bottom = {};
        margins.through = true;
    }

    // The scrollable extent: the content box plus every child's margin box.
    Vector2f padding_origin{edges.border[Left], edges.border[Top]};
    // Starts from the padding box less the scroll bar, or from the content height with padding
    // when that is taller.
    Vector2f extent{width - edges.border[Left] - edges.border[Right] - layout.scrollbar_width,
                    std::max(height - edges.border[Top] - edges.border[Bottom],
                             content_height + edges.padding[Top] + edges.padding[Bottom])};
    for (const auto& child : element.children()) {
        const ElementLayout& child_layout = child->layout();
        if (!child_layout.laid_out || child->computed().display == keyword::DisplayNone)
            continue;
        if (auto* text = dynamic_cast<TextNode*>(child.get())) {
            // Fragments can widen the extent, for example with a long unbroken word; in block flow
            // the line heights are already part of content_height.
            for (const auto& fragment : text->fragments())
                extent.x = std::max(extent.x, fragment.origin.x + fragment.width - padding_origin.x);
            continue;
        }
        // The scroll bar part is not scrollable content, so it must not enlarge the extent.
        if (child->tag() == "scrollbarvertical")
            continue;
        extent.x = std::max(extent.x, child_layout.position.x + child_layout.size.x + child_layout.margin[Right] -
                                          padding_origin.x + edges.padding[Right]);
        extent.y = std::max(extent.y, child_layout.position.y + child_layout.size.y + child_layout.margin[Bottom] -
                                          padding_origin.y + edges.padding[Bottom]);
    }
    layout.scroll_size = extent;
    // Just the effective offset is limited; the request is left as it is here. A request of 300
    // with a scroll range of 200 gives 200.
    layout.scroll_offset.x =
        std::clamp(layout.scroll_request.x, 0.0f, std::max(0.0f, element.scroll_width() - element.client_width()));
    layout.scroll_offset.y =
        std::clamp(layout.scroll_request.y, 0.0f, std::max(0.0f, element.scroll_height() - element.client_height()));

    // Runs last because insets and percentages need the finished padding box. For a static root
    // the origin is the negated margin, since layout_document places its border box at that
    // margin: with a margin of 8, the viewport's corner is at -8.
    if (values.position != keyword::PositionStatic) {
        layout_absolute_descendants(element, padding_origin,
                                    {width - edges.border[Left] - edges.border[Right] - layout.scrollbar_width,
                                     height - edges.border[Top] - edges.border[Bottom]});
    } else if (!element.parent()) {
        // Without a positioned ancestor the viewport holds absolute boxes.
        layout_absolute_descendants(element, {-edges.margin[Left], -edges.margin[Top]}, viewport_);
    }
    --depth_;
    return margins;
}

// Works out the bar's width from the style of a scrollbarvertical child, or 12 density-independent
// pixels when that gives no positive width, and stores it in the layout.
void LayoutEngine::reserve_scrollbar(Element& element, Edges& edges, float& content_width, bool& reserved) {
    // The bar's width comes from the style of the element's scroll bar part.
    float bar_width = 0;
    for (const auto& child : element.children()) {
        if (child->tag() == "scrollbarvertical")
            bar_width = child->computed().width.resolve(0, 0);
    }
    if (bar_width <= 0)
        bar_width = 12 * dp_ratio_;
    // The cap keeps the bar within the content box and the right padding.
    element.mutable_layout().scrollbar_width = std::min(bar_width, content_width + edges.padding[Right]);
    reserved = true;
}

// Stacks children from top to bottom, with y as the height used so far. Inline-level children are
// gathered into runs that become lines, and block children are laid out one by one. Margins wait
// in pending until something with extent follows, so that adjoining ones collapse instead of
// adding up. The element's baselines come from its first and last lines or blocks that have one.
LayoutEngine::Flow LayoutEngine::layout_flow(Element& element, float content_width, float content_height,
                                             Vector2f origin, bool collapse_top, bool collapse_bottom) {
    Flow flow;
    float y = 0;
    // Margins that meet at the current position; while `at_top` nothing has
    // separated them from the element's own top margin.
    CollapsedMargin pending;
    bool at_top = collapse_top;
    // Ends the collapsing of pending margins. At the top they are handed up in flow.leading and y
    // stays 0, because the parent applies them outside this box; elsewhere they become a gap in y.
    auto separate = [&] {
        if (at_top)
            flow.leading = pending;
        else
            y += pending.value();
        at_top = false;
        pending = {};
    };
    std::vector<Element*> run;
    std::optional<float> first_baseline, last_baseline;
    auto flush = [&] {
        if (run.empty())
            return;
        float widest = 0;
        // The lines are placed as if the pending margins had been applied, before it is known
        // whether the run has any height.
        float at = y + (at_top ? 0 : pending.value());
        float height = layout_inline_run(element, run, content_width, {origin.x, origin.y + at}, widest);
        run.clear();
        // A run without height, such as one of collapsed white space, must not keep the margins
        // around it apart.
        if (height <= 0)
            return;
        separate();
        y += height;
        // The baselines are picked up from the element's own layout after each run, then replaced
        // at the end by those of the whole flow.
        if (!first_baseline)
            first_baseline = element.layout().baseline;
        last_baseline = element.layout().last_baseline;
    };
    for (const auto& child_pointer : element.children()) {
        Element& child = *child_pointer;
        const ComputedValues& values = child.computed();
        if (values.display == keyword::DisplayNone)
            continue;
        // An out-of-flow child neither ends the current inline run nor separates margins.
        if (values.is_out_of_flow()) {
            // Static position, used when no inset places the box.
            child.mutable_layout().position = {origin.x, origin.y + y + (at_top ? 0 : pending.value())};
            continue;
        }
        if (child.is_text_node() || !values.is_block_level() || is_atomic_inline(child)) {
            run.push_back(&child);
            continue;
        }
        flush();
        BoxConstraints constraints;
        constraints.containing_width = content_width;
        constraints.containing_height = content_height;
        constraints.in_block_flow = true;
        BoxMargins margins = layout_box(child, constraints);
        ElementLayout& layout = child.mutable_layout();
        float margin_left = layout.margin[Left];
        // Auto margins count as 0 here. A box 100 wide in 300 leaves 200: two auto margins put 100
        // on the left, a lone auto left margin takes all 200. A box that is too wide gets 0, not a
        // negative margin.
        float free = content_width - layout.size.x - layout.margin[Left] - layout.margin[Right];
        const auto& horizontal = child.computed().margin;
        if (horizontal[Left].is_auto() && horizontal[Right].is_auto())
            margin_left = std::max(0.0f, free / 2);
        else if (horizontal[Left].is_auto())
            margin_left = std::max(0.0f, free);
        layout.margin[Left] = margin_left;
        float top;
        // A box whose margins meet through it takes no height, so y does not move and its margins
        // stay pending for the next child.
        if (margins.through) {
            // Placed as if a bottom border kept its bottom margin apart.
            CollapsedMargin above = pending;
            above.add(layout.margin[Top]);
            top = y + (at_top ? 0 : above.value());
            pending.add(margins.top);
        } else {
            // The top margin joins pending before separate runs, so a bottom margin of 10 followed
            // by a top margin of 20 gives a gap of 20, not 30.
            pending.add(margins.top);
            separate();
            top = y;
            y += layout.size.y;
            pending = margins.bottom;
        }
        layout.position = {origin.x + margin_left, origin.y + top};
        if (!first_baseline && layout.baseline)
            first_baseline = layout.position.y + *layout.baseline;
        if (layout.last_baseline)
            last_baseline = layout.position.y + *layout.last_baseline;
        // Applied after y and the baselines are settled, so a relative offset moves this box
        // without shifting its siblings.
        apply_relative_offset(child, content_width, content_height);
    }
    flush();
    // Nothing separated the margins, so they all go up as leading ones and the box counts as
    // empty. Otherwise the last margin either leaves through the bottom edge or is added to the
    // height.
    if (at_top) {
        flow.empty = true;
        flow.leading = pending;
    } else if (collapse_bottom) {
        flow.trailing = pending;
    } else {
        y += pending.value();
    }
    flow.height = y;
    element.mutable_layout().baseline = first_baseline;
    element.mutable_layout().last_baseline = last_baseline;
    return flow;
}

// Returns the smallest and largest useful border-box widths, for shrink-to-fit sizing. A pixel
// width settles both; a percentage width is measured by content, like auto.
IntrinsicWidths LayoutEngine::intrinsic_widths(Element& element, float containing_width) {
    const ComputedValues& values = element.computed();
    Edges edges = edges_of(element, containing_width);
    if (values.width.kind == ComputedLength::Kind::Px) {
        float width =
            clamp_width(values, border_width_from_property(values, values.width, containing_width, edges, true),
                        containing_width, edges);
        return {width, width};
    }
    IntrinsicWidths content = content_widths(element);
    return {clamp_width(values, content.min + edges.horizontal(), containing_width, edges),
            clamp_width(values, content.max + edges.horizontal(), containing_width, edges)};
}

IntrinsicWidths LayoutEngine::content_widths(Element& element) {
    if (auto intrinsic = element.intrinsic_size())
        return {intrinsic->x, intrinsic->x};
    // The early returns come before the increment, so depth_ stays balanced.
    if (depth_ >= max_layout_depth)
        return {};
    ++depth_;
    IntrinsicWidths content;
    if (element.computed().is_flex_container()) {
        content = flex_content_widths(element);
    } else {
        std::vector<Element*> run;
        // Blocks and inline runs lie below one another, so the widest one decides, separately for
        // the minimum and the maximum.
        auto take = [&](IntrinsicWidths widths) {
            content.min = std::max(content.min, widths.min);
            content.max = std::max(content.max, widths.max);
        };
        auto flush = [&] {
            if (!run.empty())
                take(inline_run_widths(element, run));
            run.clear();
        };
        for (const auto& child : element.children()) {
            const ComputedValues& child_values = child->computed();
            if (child_values.display == keyword::DisplayNone || child_values.is_out_of_flow())
                continue;
            if (child->is_text_node() || !child_values.is_block_level() || is_atomic_inline(*child)) {
                run.push_back(child.get());
                continue;
            }
            flush();
            // The containing width is what is being measured, so -1 is passed: percentage limits
            // are dropped, and percentage padding and margins count from 0.
            IntrinsicWidths widths = intrinsic_widths(*child, -1);
            float margins = child_values.margin[Left].resolve(0, 0) + child_values.margin[Right].resolve(0, 0);
            take({widths.min + margins, widths.max + margins});
        }
        flush();
    }
    --depth_;
    return content;
}

// Moves a relatively positioned box from its normal place. left wins over right and top over
// bottom; a positive right or bottom moves the box left or up.
void LayoutEngine::apply_relative_offset(Element& element, float containing_width, float containing_height) {
    const ComputedValues& values = element.computed();
    if (values.position != keyword::PositionRelative)
        return;
    Vector2f& position = element.mutable_layout().position;
    if (!values.left.is_auto())
        position.x += values.left.resolve(containing_width, 0);
    else if (!values.right.is_auto())
        position.x -= values.right.resolve(containing_width, 0);
    if (!values.top.is_auto())
        position.y += values.top.resolve(containing_height, 0);
    else if (!values.bottom.is_auto())
        position.y -= values.bottom.resolve(containing_height, 0);
}

// Places the absolute boxes that have containing_block as their nearest positioned ancestor. An
// explicit stack replaces recursion, and the visiting order does not affect the result.
void LayoutEngine::layout_absolute_descendants(Element& containing_block, Vector2f cb_origin, Vector2f cb_size) {
    // Walk the flow descendants; positioned ones look after their own.
    std::vector<Element*> pending;
    for (const auto& child : containing_block.children())
        pending.push_back(child.get());
    while (!pending.empty()) {
        Element* element = pending.back();
        pending.pop_back();
        const ComputedValues& values = element->computed();
        if (values.display == keyword::DisplayNone || element->is_text_node())
            continue;
        if (values.is_out_of_flow()) {
            // The box's own children are not pushed: being positioned, it places its absolute
            // descendants in its own layout_box call.
            layout_absolute(*element, &containing_block, cb_origin, cb_size);
            continue;
        }
        // Relatively positioned elements have done this for their subtree already, and boxes
        // without a layout have nothing to place against.
        if (!element->layout().laid_out || values.position != keyword::PositionStatic)
            continue;
        for (const auto& child : element->children())
            pending.push_back(child.get());
    }
}

// Sizes an out-of-flow box against its containing block, finds its place in that block's
// coordinates, and converts the result to the parent's, which is what layout.position holds.
void LayoutEngine::layout_absolute(Element& element, Element* containing_block, Vector2f cb_origin, Vector2f cb_size) {
    const ComputedValues& values = element.computed();
    // Offset of the element's parent from the containing block's border box.
    Vector2f parent_offset{};
    // The sum runs over the elements between the box and the containing block. It stays zero for a
    // direct child, and for a root, which has no parent.
    for (Element* ancestor = element.parent(); ancestor && ancestor != containing_block;
         ancestor = ancestor->parent()) {
        parent_offset.x += ancestor->layout().position.x;
        parent_offset.y += ancestor->layout().position.y;
    }
    // Read now because the same field receives the final position at the end.
    Vector2f static_position = element.layout().position;
    Edges edges = edges_of(element, cb_size.x);
    bool left_auto = values.left.is_auto(), right_auto = values.right.is_auto();
    bool top_auto = values.top.is_auto(), bottom_auto = values.bottom.is_auto();
    float left = values.left.resolve(cb_size.x, 0), right = values.right.resolve(cb_size.x, 0);
    float top = values.top.resolve(cb_size.y, 0), bottom = values.bottom.resolve(cb_size.y, 0);

    BoxConstraints constraints;
    constraints.containing_width = cb_size.x;
    constraints.containing_height = cb_size.y;
    constraints.shrink_to_fit = true;
    // With both insets set and an auto width, the box stretches between them: 400 wide with left
    // 10 and right 30 gives 360 before margins. Elements with an intrinsic size keep that instead.
    if (values.width.is_auto() && !left_auto && !right_auto && !element.intrinsic_size())
        constraints.border_width =
            clamp_width(values, std::max(0.0f, cb_size.x - left - right - edges.margin[Left] - edges.margin[Right]),
                        cb_size.x, edges);
    else if (values.width.is_auto() && !left_auto)
        constraints.containing_width = std::max(0.0f, cb_size.x - left);
    // Heights stretch in the same way, but a single inset needs no adjustment because an auto
    // height follows the content.
    if (values.height.is_auto() && !top_auto && !bottom_auto && !element.intrinsic_size())
        constraints.border_height =
            clamp_height(values, std::max(0.0f, cb_size.y - top - bottom - edges.margin[Top] - edges.margin[Bottom]),
                         cb_size.y, edges);
    layout_box(element, constraints);
    ElementLayout& layout = element.mutable_layout();

    Vector2f in_cb;
    // left wins when both insets are set. With right alone the box is placed from the far edge,
    // which needs its size: width 400, right 10 and a box of 100 give 290. Without either it keeps
    // its static position plus the margin.
    if (!left_auto)
        in_cb.x = cb_origin.x + left + layout.margin[Left];
    else if (!right_auto)
        in_cb.x = cb_origin.x + cb_size.x - right - layout.margin[Right] - layout.size.x;
    else
        in_cb.x = parent_offset.x + static_position.x + layout.margin[Left];
    if (!top_auto)
        in_cb.y = cb_origin.y + top + layout.margin[Top];
    else if (!bottom_auto)
        in_cb.y = cb_origin.y + cb_size.y - bottom - layout.margin[Bottom] - layout.size.y;
    else
        in_cb.y = parent_offset.y + static_position.y + layout.margin[Top];
    // Back to the parent's coordinates: 50 in the containing block, with the parent at 20, is
    // stored as 30.
    layout.position = {in_cb.x - parent_offset.x, in_cb.y - parent_offset.y};
}

} // namespace doc
