/*
 * Lays out runs of text, inline elements and atoms in lines inside a container. InlineBuilder
 * flattens a run into a list of items, and break_lines walks that list and reports which item
 * lands on which line at which x. inline_run_widths walks it at two extreme widths to find the
 * widest and narrowest sizes; layout_inline_run walks it once at the real width, then derives line
 * heights, positions and text fragments. Positions start in the container's coordinates and become
 * relative to enclosing inline elements only at the end, once those boxes are known.
 */
#include "document/text_node.hpp"
#include "layout_engine.hpp"
#include "text_util.hpp"

#include <algorithm>
#include <cctype>
#include <deque>

namespace doc {

namespace {

// Wide enough that no line wraps.
constexpr float unbounded_line = 1.0e6f;

// A Space with empty text stands for a zero width space. Open and Close take no width.
struct InlineItem {
    enum class Kind { Word, Space, Break, Atom, Open, Close };
    Kind kind;
    Element* element;      // the text node, the atom, or the inline element opened or closed
    std::string_view text; // words and spaces
    float width = 0;
    float min_width = 0; // an atom's narrowest width while measuring; else the width
};

// White space as style sheets define it.
bool is_white_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// U+200B in UTF-8: where a long word (a path, an address) may break, in
// text that wraps; it shows nothing and takes no room.
constexpr std::string_view zero_width_space = "\xE2\x80\x8B";

bool zero_width_space_at(std::string_view text, size_t at) { return text.substr(at, 3) == zero_width_space; }

bool wraps(const ComputedValues& values) {
    return values.white_space == keyword::WhiteSpaceNormal || values.white_space == keyword::WhiteSpacePreLine ||
           values.white_space == keyword::WhiteSpacePreWrap;
}

// Works byte by byte and keeps the length. The casts to unsigned char are needed because the
// cctype functions are undefined for negative values, which bytes of UTF-8 sequences can be.
std::string transform_text(std::string_view text, int transform) {
    std::string result(text);
    if (transform == keyword::TextTransformUppercase) {
        for (char& c : result)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (transform == keyword::TextTransformLowercase) {
        for (char& c : result)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (transform == keyword::TextTransformCapitalize) {
        // Only a letter at the start or directly after white space is raised: "two (big) words"
        // becomes "Two (big) Words", as the bracket clears start.
        bool start = true;
        for (char& c : result) {
            if (start && std::isalpha(static_cast<unsigned char>(c)))
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            start = is_white_space(c);
        }
    }
    return result;
}

// Turns a run of inline content into words, spaces, breaks and atoms. While
// measuring, atoms report their intrinsic widths instead of being laid out.
class InlineBuilder {
public:
    InlineBuilder(LayoutEngine& engine, float content_width, bool measuring)
        : engine_(engine), content_width_(content_width), measuring_(measuring) {}

    // The order of the tests matters: hidden and out-of-flow elements add no item, br must be
    // caught before it passes for an ordinary inline element, and only what is left is opened,
    // filled by recursion and closed.
    void add(Element& element) {
        const ComputedValues& values = element.computed();
        if (values.display == keyword::DisplayNone)
            return;
        if (auto* text = dynamic_cast<TextNode*>(&element)) {
            // layout_inline_run appends fragments, so those of the previous layout must go first;
            // measuring makes none and leaves them alone.
            if (!measuring_)
                text->fragments().clear();
            add_text(*text);
            return;
        }
        if (values.is_out_of_flow())
            return;
        if (element.tag() == "br") {
            items.push_back({InlineItem::Kind::Break, &element, {}, 0, 0});
            return;
        }
        if (is_atomic_inline(element) || values.is_block_level()) {
            if (measuring_) {
                IntrinsicWidths widths = engine_.intrinsic_widths(element, -1);
                float margins = values.margin[Left].resolve(0, 0) + values.margin[Right].resolve(0, 0);
                items.push_back({InlineItem::Kind::Atom, &element, {}, widths.max + margins, widths.min + margins});
                return;
            }
            BoxConstraints constraints;
            constraints.containing_width = content_width_;
            constraints.shrink_to_fit = true;
            // Must run before line breaking, since the atom's width comes from its finished
            // layout.
            engine_.layout_box(element, constraints);
            const ElementLayout& layout = element.layout();
            float width = layout.size.x + layout.margin[Left] + layout.margin[Right];
            items.push_back({InlineItem::Kind::Atom, &element, {}, width, width});
            return;
        }
        element.mutable_layout().laid_out = true;
        items.push_back({InlineItem::Kind::Open, &element, {}, 0, 0});
        for (const auto& child : element.children())
            add(*child);
        items.push_back({InlineItem::Kind::Close, &element, {}, 0, 0});
    }

    std::vector<InlineItem> items;

private:
    void push_text(InlineItem::Kind kind, TextNode& node, std::string_view text) {
        items.push_back({kind, &node, text, 0, 0});
        items.back().width = items.back().min_width = engine_.text_width(node.computed(), text);
    }

    // Each turn takes a kept newline, a run of white space, a zero width space or a word, and
    // moves i forward.
    void add_text(TextNode& node) {
        const ComputedValues& values = node.computed();
        node.mutable_layout().laid_out = true;
        std::string_view text = node.text();
        if (values.text_transform != keyword::TextTransformNone) {
            // A deque keeps its elements in place as it grows; a vector would move short strings
            // and leave the items' views dangling.
            transformed_.push_back(transform_text(text, values.text_transform));
            text = transformed_.back();
        }
        // Pre-line is the mixed case: it collapses spaces yet keeps newlines.
        bool collapse_spaces =
            values.white_space != keyword::WhiteSpacePre && values.white_space != keyword::WhiteSpacePreWrap;
        bool keep_newlines =
            values.white_space != keyword::WhiteSpaceNormal && values.white_space != keyword::WhiteSpaceNoWrap;
        size_t i = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '\n' && keep_newlines) {
                items.push_back({InlineItem::Kind::Break, &node, {}, 0, 0});
                ++i;
                continue;
            }
            if (is_white_space(c)) {
                size_t end = i;
                // A kept newline ends the run and becomes its own Break: "a \n b" gives Word,
                // Space, Break, Space, Word under pre-line, but Word, Space, Word under normal.
                while (end < text.size() && is_white_space(text[end]) && !(text[end] == '\n' && keep_newlines))
                    ++end;
                // An empty Space does not count, or a real space after a zero width space would be
                // lost and the words would touch.
                bool previous_space =
                    !items.empty() && items.back().kind == InlineItem::Kind::Space && !items.back().text.empty();
                if (!(collapse_spaces && previous_space))
                    push_text(InlineItem::Kind::Space, node,
                              collapse_spaces ? std::string_view(" ") : text.substr(i, end - i));
                i = end;
                continue;
            }
            if (zero_width_space_at(text, i)) {
                items.push_back({InlineItem::Kind::Space, &node, {}, 0, 0});
                i += zero_width_space.size();
                continue;
            }
            size_t end = i;
            while (end < text.size() && !is_white_space(text[end]) && !zero_width_space_at(text, end))
                ++end;
            push_text(InlineItem::Kind::Word, node, text.substr(i, end - i));
            i = end;
        }
    }

    LayoutEngine& engine_;
    float content_width_;
    bool measuring_;
    // Texts changed by text-transform, which the items point into.
    std::deque<std::string> transformed_;
};

// index points into the builder's items; x counts from the line's start, before alignment and
// origin are added.
struct PlacedItem {
    size_t index;
    float x;
};

struct Line {
    std::vector<PlacedItem> items;
    float width = 0; // without trailing spaces
    float top = 0;
    // The line's extent on either side of its baseline; above plus below is its height.
    float above = 0;
    float below = 0;
};

// Fills lines no wider than `content_width` where the content may wrap; with
// `narrowest` atoms count at their narrowest width. Calls place(index, x)
// for each item that goes on a line and end_line(width) after each line,
// the width leaving out spaces that may wrap away.
template <typename Place, typename EndLine>
void break_lines(const std::vector<InlineItem>& items, const ComputedValues& container, float content_width,
                 bool narrowest, Place place, EndLine end_line) {
    // x advances over spaces too, while line_width leaves wrapping ones out: after words of 30 and
    // 40, each followed by a space of 5, x is 80 and line_width 75.
    float x = 0;
    float line_width = 0;
    bool line_has_items = false, line_has_content = false;
    auto finish_line = [&] {
        end_line(line_width);
        x = line_width = 0;
        line_has_items = line_has_content = false;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const InlineItem& item = items[i];
        float width = narrowest ? item.min_width : item.width;
        switch (item.kind) {
        case InlineItem::Kind::Break:
            // The Break is placed on the line it ends, so two in a row give an empty line, and one
            // at the very end starts no further line.
            place(i, x);
            finish_line();
            continue;
        case InlineItem::Kind::Space:
            // Open and Close are not content, so a normal space just inside an element that starts
            // the line is dropped as well.
            if (!line_has_content && item.element->computed().white_space == keyword::WhiteSpaceNormal)
                continue;
            break;
        case InlineItem::Kind::Word:
        case InlineItem::Kind::Atom: {
            bool may_wrap = item.kind == InlineItem::Kind::Atom ? wraps(container) : wraps(item.element->computed());
            // The first content on a line is never pushed down, so a word wider than the line
            // overflows instead of leaving an empty line before it. The 0.01 absorbs float
            // rounding: a sum of 100.005 still fits in 100.
            if (line_has_content && may_wrap && x + width > content_width + 0.01f)
                finish_line(); // spaces that ended the previous line are dropped with it
            line_has_content = true;
            break;
        }
        default:
            break;
        }
        place(i, x);
        line_has_items = true;
        if (item.kind != InlineItem::Kind::Space || !wraps(item.element->computed()))
            line_width = std::max(line_width, x + width);
        x += width;
    }
    if (line_has_items)
        finish_line();
}

// Distance from an atom's top margin edge down to the baseline it sits on:
// the last line's baseline of an inline-block whose overflow is visible, the
// first baseline of an inline flex container or table, else its bottom
// margin edge.
float atom_ascent(const Element& atom) {
    // Baselines count from the border box, so the top margin is added: margin 4 and baseline 20
    // give 24. Without a baseline, height 30 and margins 4 and 6 give 40.
    const ElementLayout& layout = atom.layout();
    const ComputedValues& values = atom.computed();
    std::optional<float> baseline;
    if (values.display == keyword::DisplayInlineBlock && !values.clips_content())
        baseline = layout.last_baseline;
    else if (values.display == keyword::DisplayInlineFlex || values.display == keyword::DisplayInlineTable)
        baseline = layout.baseline;
    return baseline ? layout.margin[Top] + *baseline : layout.size.y + layout.margin[Top] + layout.margin[Bottom];
}

} // namespace

// One list of items serves both walks. Words of 10, 30 and 35 with normal spaces of 5 give a
// widest size of 85 and a narrowest of 35.
IntrinsicWidths LayoutEngine::inline_run_widths(Element& container, const std::vector<Element*>& run) {
    InlineBuilder builder(*this, -1, true);
    for (Element* element : run)
        builder.add(*element);
    IntrinsicWidths widths;
    auto ignore = [](size_t, float) {};
    break_lines(builder.items, container.computed(), unbounded_line, false, ignore,
                [&](float width) { widths.max = std::max(widths.max, width); });
    // At width 0 whatever may wrap starts a new line once the line has content, so the widest line
    // left is the widest piece that cannot be split.
    break_lines(builder.items, container.computed(), 0, true, ignore,
                [&](float width) { widths.min = std::max(widths.min, width); });
    return widths;
}

// Returns the height of all lines together. A run with no content returns 0 before widest_line is
// written, so the caller's value stays.
float LayoutEngine::layout_inline_run(Element& container, const std::vector<Element*>& run, float content_width,
                                      Vector2f origin, float& widest_line) {
    InlineBuilder builder(*this, content_width, false);
    for (Element* element : run)
        builder.add(*element);
    const std::vector<InlineItem>& items = builder.items;

    // A run of collapsible white space alone makes no line.
    bool has_content = std::any_of(items.begin(), items.end(), [](const InlineItem& item) {
        return item.kind == InlineItem::Kind::Word || item.kind == InlineItem::Kind::Atom ||
               item.kind == InlineItem::Kind::Break ||
               (item.kind == InlineItem::Kind::Space &&
                item.element->computed().white_space != keyword::WhiteSpaceNormal &&
                item.element->computed().white_space != keyword::WhiteSpaceNoWrap &&
                item.element->computed().white_space != keyword::WhiteSpacePreLine);
    });
    // Open and Close do not count, so empty inline elements take no height. Past this point at
    // least one line exists, which lines.front() and lines.back() below rely on.
    if (!has_content)
        return 0;
    std::vector<Line> lines(1);
    break_lines(
        items, container.computed(), content_width, false,
        [&](size_t index, float x) {
            lines.back().items.push_back({index, x});
        },
        [&](float width) {
            lines.back().width = width;
            lines.emplace_back();
        });
    // A new line is opened after each finished one, and break_lines finishes every line that got
    // items, so the last entry is empty.
    lines.pop_back();

    // Vertical metrics: every line holds the container's strut, text with its
    // half-leading, and atoms on their baselines.
    const ComputedValues& container_values = container.computed();
    FontMetrics strut_metrics = metrics_for(container_values);
    // Half of the spare height goes above the text and half below: line height 20, ascent 12 and
    // descent 4 give a leading of 2, so 14 above and 6 below. It is negative when the font is
    // taller than the line height.
    float strut_leading = (container_values.line_height - (strut_metrics.ascent + strut_metrics.descent)) / 2;
    float strut_above = strut_metrics.ascent + strut_leading;
    float strut_below = container_values.line_height - strut_above;
    float top = 0;
    // Words of one text node follow each other.
    const Element* metrics_of = nullptr;
    FontMetrics metrics;
    for (Line& line : lines) {
        line.above = strut_above;
        line.below = strut_below;
        for (const PlacedItem& placed : line.items) {
            const InlineItem& item = items[placed.index];
            if (item.kind == InlineItem::Kind::Word || item.kind == InlineItem::Kind::Space) {
                const ComputedValues& values = item.element->computed();
                if (metrics_of != item.element) {
                    metrics_of = item.element;
                    metrics = metrics_for(values);
                }
                float leading = (values.line_height - (metrics.ascent + metrics.descent)) / 2;
                // The two maxima are independent, so a line can be taller than anything on it: a
                // strut of 14 and 6 with an atom of 30 above and 0 below gives 36.
                line.above = std::max(line.above, metrics.ascent + leading);
                line.below = std::max(line.below, values.line_height - metrics.ascent - leading);
            } else if (item.kind == InlineItem::Kind::Atom) {
                const ElementLayout& layout = item.element->layout();
                float height = layout.size.y + layout.margin[Top] + layout.margin[Bottom];
                float above = atom_ascent(*item.element);
                line.above = std::max(line.above, above);
                line.below = std::max(line.below, height - above);
            }
        }
        line.top = top;
        top += line.above + line.below;
    }

    // Placement, relative to the container's border box. A run holds few
    // inline elements.
    std::vector<std::pair<Element*, Rect>> inline_boxes;
    auto box_of = [&](const Element* element) {
        return std::find_if(inline_boxes.begin(), inline_boxes.end(),
                            [&](const auto& entry) { return entry.first == element; });
    };
    // Shaping waits until all lines are walked, when the fragment's text is complete and the
    // parent's box is known.
    struct PendingFragment {
        TextNode* node;
        TextFragment fragment;
        std::string text;
    };
    std::vector<PendingFragment> pending;
    widest_line = 0;
    for (const Line& line : lines) {
        widest_line = std::max(widest_line, line.width);
        // Clamped at 0 so that an overlong line starts at the left edge under any alignment. A
        // line of 150 in 200 shifts by 50 when aligned right, by 25 when centred.
        float free = std::max(0.0f, content_width - line.width);
        float shift = container_values.text_align == keyword::TextAlignRight    ? free
                      : container_values.text_align == keyword::TextAlignCenter ? free / 2
                                                                                : 0;
        float baseline = origin.y + line.top + line.above;
        const Element* previous = nullptr;
        for (const PlacedItem& placed : line.items) {
            const InlineItem& item = items[placed.index];
            float item_x = origin.x + shift + placed.x;
            const Element* last = previous;
            previous = item.element;
            if (item.kind == InlineItem::Kind::Open || item.kind == InlineItem::Kind::Close) {
                // Open and Close are points: the first makes a box of no width and the second
                // stretches it, so 40 and 100 on one line give x 40 and width 60.
                Rect line_box{item_x, origin.y + line.top, 0, line.above + line.below};
                auto found = box_of(item.element);
                if (found == inline_boxes.end()) {
                    inline_boxes.emplace_back(item.element, line_box);
                } else {
                    Rect& box = found->second;
                    // right and bottom must be read before x and y change, as they depend on them.
                    float right = std::max(box.right(), item_x);
                    float bottom = std::max(box.bottom(), line_box.bottom());
                    box.x = std::min(box.x, item_x);
                    box.y = std::min(box.y, line_box.y);
                    box.width = right - box.x;
                    box.height = bottom - box.y;
                }
                continue;
            }
            if (item.kind == InlineItem::Kind::Atom) {
                ElementLayout& layout = item.element->mutable_layout();
                // The baseline less the ascent is the top margin edge, and the margin leads on to
                // the border box: baseline 50, ascent 24 and margin 4 give y 30.
                layout.position = {item_x + layout.margin[Left],
                                   baseline - atom_ascent(*item.element) + layout.margin[Top]};
                continue;
            }
            if (item.kind == InlineItem::Kind::Break)
                continue;
            auto* node = static_cast<TextNode*>(item.element);
            // Joins neighbouring pieces of one node, so "two", " " and "words" become a single
            // fragment. previous is reset for each line and updated by every item, so a new line
            // or an element in between starts a new fragment.
            if (last == node && !pending.empty() && pending.back().node == node &&
                pending.back().fragment.origin.y == baseline) {
                pending.back().text += item.text;
                continue;
            }
            pending.push_back({node, {{item_x, baseline}, 0, font_for(node->computed()), {}}, std::string(item.text)});
        }
    }

    // Inline elements get the union of their line pieces; everything inside
    // them is then made relative to them.
    auto offset_of = [&](Element* element) {
        // Takes the nearest ancestor with an inline box; if the container comes first, the offset
        // is zero and the position stays relative to the container.
        Vector2f offset{};
        for (Element* ancestor = element; ancestor && ancestor != &container; ancestor = ancestor->parent()) {
            auto found = box_of(ancestor);
            if (found != inline_boxes.end()) {
                offset = {found->second.x, found->second.y};
                break;
            }
        }
        return offset;
    };
    // inline_boxes keep container coordinates and only the layouts become relative, so the order
    // of elements does not matter. An inner box at x 55 in an outer one at 40 gets position 15.
    for (auto& [element, box] : inline_boxes) {
        ElementLayout& layout = element->mutable_layout();
        Vector2f parent_offset = offset_of(element->parent());
        layout.position = {box.x - parent_offset.x, box.y - parent_offset.y};
        layout.size = {box.width, box.height};
        layout.margin = layout.border = layout.padding = {};
        layout.scroll_size = layout.size;
    }
    for (PendingFragment& entry : pending) {
        // Later items on the line were placed with these spaces counted, so trimming moves
        // nothing.
        if (wraps(entry.node->computed())) {
            while (!entry.text.empty() && entry.text.back() == ' ')
                entry.text.pop_back();
        }
        entry.fragment.shaped = shape(entry.node->computed(), entry.text);
        entry.fragment.width = entry.fragment.shaped.width;
        Vector2f parent_offset = offset_of(entry.node->parent());
        entry.fragment.origin.x -= parent_offset.x;
        entry.fragment.origin.y -= parent_offset.y;
        entry.node->fragments().push_back(std::move(entry.fragment));
    }
    for (const InlineItem& item : items) {
        if (item.kind != InlineItem::Kind::Atom)
            continue;
        Vector2f parent_offset = offset_of(item.element->parent());
        item.element->mutable_layout().position.x -= parent_offset.x;
        item.element->mutable_layout().position.y -= parent_offset.y;
    }
    // The first run to set a baseline keeps it, while last_baseline is overwritten by each later
    // run. The first line's top is 0, so only above is added.
    if (!container.layout().baseline)
        container.mutable_layout().baseline = origin.y + lines.front().above;
    container.mutable_layout().last_baseline = origin.y + lines.back().top + lines.back().above;
    return top;
}

} // namespace doc
