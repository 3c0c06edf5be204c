/*
 * Computes the final style values of an element tree, from the top down. For each element,
 * Resolver gathers the matching rules of up to three sheets, sorts them from weakest to strongest,
 * and lets later ones overwrite earlier ones, with the element's own properties last. The winners
 * are applied over the initial and inherited values, and then border widths and line heights,
 * which depend on several properties, are settled. Children come after their parent because they
 * inherit from its finished values.
 */
#include "style_resolver.hpp"

#include "document/element.hpp"
#include "document/font_engine.hpp"
#include "document/style_sheet.hpp"

#include <algorithm>
#include <cmath>

namespace doc {

namespace {

// These rules lose ties to both other sheets, but specificity is compared first: "input.text" here
// (1001) still beats a plain "input" (1) in the document sheet. The select parts work together:
// the relative position of select anchors selectbox, whose top of 100% puts it just below, and its
// display of none is what an open list overrides.
constexpr std::string_view default_rules = R"(
body, div, p, h1, h2, h3, form, option, textarea, scrollbarvertical, slidertrack, sliderbar { display: block; }
input, select, img { display: inline-block; }
input.text, input.password { width: 150px; }
textarea { width: 150px; height: 60px; }
input.radio, input.checkbox { width: 12px; height: 12px; }
input.text, input.password, textarea { cursor: text; overflow: hidden; }
select { width: 150px; position: relative; }
selectvalue { display: inline-block; }
selectarrow { display: inline-block; }
selectbox { display: none; position: absolute; left: 0; top: 100%; width: 100%; }
scrollbarvertical { position: absolute; width: 12px; }
)";

const StyleSheet& default_sheet() {
    // Parsed on the first call and kept for the rest of the program, so the raw pointer that
    // Resolver takes stays valid.
    static const auto sheet = StyleSheet::parse(default_rules, "default rules");
    return *sheet;
}

// Holds the inputs and scratch space for one pass over a tree. Its pointers are borrowed and must
// outlive the pass.
struct Resolver {
    // The index is the rank in a tie: a higher one wins at equal specificity. A null entry is
    // skipped.
    const StyleSheet* sheets[3];
    float dp_ratio;
    FontEngine* fonts;
    BorderModel border_model;
    // Every property at its initial value; elements start from it.
    ComputedValues initial;
    // The first three fields are the sort key, in that order of weight.
    struct Match {
        int specificity;
        int sheet;
        int order;
        const StyleRule* rule;
    };
    // The rules matching the element being resolved, kept to save allocations.
    std::vector<Match> matches;

    // The body calls apply, which reads dp_ratio through length, so the ratio has to be set in the
    // initialiser list.
    Resolver(const StyleSheet* default_rules, const StyleSheet* document_sheet, const StyleSheet* base_sheet,
             float ratio, FontEngine* font_engine, BorderModel model)
        : sheets{default_rules, document_sheet, base_sheet}, dp_ratio(ratio), fonts(font_engine), border_model(model) {
        for (size_t i = 1; i < static_cast<size_t>(PropertyId::Count); ++i) {
            PropertyId id = static_cast<PropertyId>(i);
            apply(initial, id, property_definition(id).initial, initial.font_size);
        }
    }

    // Huge lengths are clamped so that layout arithmetic stays finite.
    static float clamp_size(float value) { return std::clamp(value, -1.0e6f, 1.0e6f); }

    // Turns a property into a length for layout. Dp is scaled here, so 10dp at a ratio of 1.5
    // becomes 15 pixels, while a percentage is kept as such until its base is known. A bare number
    // counts as pixels.
    ComputedLength length(const Property& property) const {
        // "auto" for sizes, margins and insets; "none" for the maxima, which
        // layout treats alike: no definite length.
        if (property.unit == Unit::Keyword)
            return {ComputedLength::Kind::Auto, 0};
        switch (property.unit) {
        case Unit::Px:
        case Unit::Number:
            return {ComputedLength::Kind::Px, clamp_size(property.number())};
        case Unit::Dp:
            return {ComputedLength::Kind::Px, clamp_size(property.number() * dp_ratio)};
        case Unit::Percent:
            return {ComputedLength::Kind::Percent, clamp_size(property.number())};
        default:
            return {ComputedLength::Kind::Px, 0};
        }
    }

    // For values stored as plain floats, such as border widths and radii. The callers leave
    // percent_base at 0, as no box size is known yet.
    float pixels(const Property& property, float percent_base = 0) const {
        return length(property).resolve(percent_base, 0);
    }

    // Settles one element and then its subtree. `specified` has one slot per property id, pointing
    // at the strongest declaration seen so far; a null slot leaves the initial or inherited value
    // in place.
    void resolve(Element& element, const ComputedValues* parent) {
        std::array<const Property*, static_cast<size_t>(PropertyId::Count)> specified{};
        // Text nodes take no rules or properties of their own, only initial and inherited values.
        if (!element.is_text_node()) {
            matches.clear();
            for (int sheet = 0; sheet < 3; ++sheet) {
                if (!sheets[sheet])
                    continue;
                for (const StyleRule& rule : sheets[sheet]->rules()) {
                    if (rule.selector.matches(element))
                        matches.push_back({rule.selector.specificity, sheet, rule.order, &rule});
                }
            }
            // Sorts ascending, because the loop below overwrites: the last match written wins.
            // Specificity decides first, then the sheet, then the place within the sheet.
            std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
                if (a.specificity != b.specificity)
                    return a.specificity < b.specificity;
                if (a.sheet != b.sheet)
                    return a.sheet < b.sheet;
                return a.order < b.order;
            });
            for (const Match& match : matches) {
                for (const auto& [id, property] : match.rule->properties)
                    specified[static_cast<size_t>(id)] = &property;
            }
            // Own properties are written after all rules, so they win whatever the specificity.
            for (const auto& [id, property] : element.local_properties())
                specified[static_cast<size_t>(id)] = &property;
        }
        ComputedValues values = initial;
        if (parent)
            inherit(values, *parent);
        // In property order: a font size is settled before the line height
        // that refers to it.
        float parent_font_size = parent ? parent->font_size : initial.font_size;
        for (size_t i = 1; i < specified.size(); ++i) {
            if (specified[i])
                apply(values, static_cast<PropertyId>(i), *specified[i], parent_font_size);
        }
        // Waits until all properties are applied, since style and width are separate ones. Under
        // the Css model a 2px border whose style is not solid gets width 0; other models keep the
        // width whatever the style.
        for (int side = 0; border_model == BorderModel::Css && side < 4; ++side) {
            if (values.border_style[side] != keyword::BorderStyleSolid)
                values.border_width[side] = 0;
        }
        // Worked out for each element, as both forms depend on its own font. An inherited factor
        // of 1.5 gives 30 at font size 20 and 15 in a child at size 10. A line height given as a
        // length passes through unchanged.
        if (values.line_height_normal)
            values.line_height = normal_line_height(values, parent);
        else if (values.line_height_factor)
            values.line_height = std::round(values.font_size * *values.line_height_factor);
        if (element.is_text_node())
            values.display = keyword::DisplayInline;
        // Stored before the recursion, because the children inherit through a pointer to these
        // values.
        element.mutable_computed() = std::move(values);
        // The recursion reuses `matches`, so nothing after this point may rely on its contents.
        for (const auto& child : element.children())
            resolve(*child, &element.computed());
    }

    // The font's ascent, descent and line gap; without fonts, 1.2 em to the
    // nearest pixel.
    float normal_line_height(const ComputedValues& values, const ComputedValues* parent) const {
        // With the same font as a parent that is also "normal", the result is the same, which
        // saves a font lookup for most text nodes.
        if (parent && parent->line_height_normal && parent->font_size == values.font_size &&
            parent->font_weight == values.font_weight && parent->font_style == values.font_style &&
            parent->font_family == values.font_family)
            return parent->line_height;
        if (fonts) {
            if (FontHandle font = fonts->get_font(values.font_family, values.font_weight,
                                                  values.font_style == keyword::FontStyleItalic, values.font_size))
                return fonts->metrics(font).line_height;
        }
        // A size of 16 gives 19.2, rounded to 19.
        return std::round(values.font_size * 1.2f);
    }

    // Runs before the element's own declarations are applied, so those override it. A property not
    // copied here starts from its initial value in every element; making one inherited means
    // adding it here.
    static void inherit(ComputedValues& values, const ComputedValues& parent) {
        values.visibility = parent.visibility;
        values.color = parent.color;
        values.font_family = parent.font_family;
        values.font_size = parent.font_size;
        values.font_weight = parent.font_weight;
        values.font_style = parent.font_style;
        values.letter_spacing = parent.letter_spacing;
        // The three line height fields go together: the two that follow tell the child whether to
        // recompute this one for its own font.
        values.line_height = parent.line_height;
        values.line_height_normal = parent.line_height_normal;
        values.line_height_factor = parent.line_height_factor;
        values.text_align = parent.text_align;
        values.white_space = parent.white_space;
        values.text_transform = parent.text_transform;
        values.pointer_events = parent.pointer_events;
        values.cursor = parent.cursor;
        values.focus = parent.focus;
    }

    // Converts one declaration into its computed field. It serves both the initial values and the
    // cascade, so limits set here hold for both.
    void apply(ComputedValues& values, PropertyId id, const Property& property, float parent_font_size) const {
        // Read for every property, whatever its kind, though only some cases use the results.
        int keyword_value = property.keyword_index();
        auto colour = property.colour_value();
        using P = PropertyId;
        // Turns an id into an index within its group of four. This needs the group's ids to be
        // consecutive in PropertyId, in the order in which the arrays are indexed.
        auto side = [](P id, P first) { return static_cast<size_t>(id) - static_cast<size_t>(first); };
        switch (id) {
        case P::Display:
            values.display = keyword_value;
            break;
        case P::Position:
            values.position = keyword_value;
            break;
        case P::Visibility:
            values.visibility = keyword_value;
            break;
        case P::ZIndex:
            // A keyword leaves the index unset, which keeps it apart from an explicit 0.
            values.z_index = property.unit == Unit::Keyword ? std::nullopt : std::optional(property.number());
            break;
        case P::Left:
            values.left = length(property);
            break;
        case P::Top:
            values.top = length(property);
            break;
        case P::Right:
            values.right = length(property);
            break;
        case P::Bottom:
            values.bottom = length(property);
            break;
        case P::Width:
            values.width = length(property);
            break;
        case P::Height:
            values.height = length(property);
            break;
        case P::MinWidth:
            values.min_width = length(property);
            break;
        case P::MinHeight:
            values.min_height = length(property);
            break;
        case P::MaxWidth:
            values.max_width = length(property);
            break;
        case P::MaxHeight:
            values.max_height = length(property);
            break;
        case P::MarginTop:
        case P::MarginRight:
        case P::MarginBottom:
        case P::MarginLeft:
            values.margin[side(id, P::MarginTop)] = length(property);
            break;
        case P::PaddingTop:
        case P::PaddingRight:
        case P::PaddingBottom:
        case P::PaddingLeft:
            values.padding[side(id, P::PaddingTop)] = length(property);
            break;
        case P::BorderTopWidth:
        case P::BorderRightWidth:
        case P::BorderBottomWidth:
        case P::BorderLeftWidth:
            // Negative widths become 0, so a border cannot shrink its box. Radii are treated
            // likewise.
            values.border_width[side(id, P::BorderTopWidth)] = std::max(0.0f, pixels(property));
            break;
        case P::BorderTopColor:
        case P::BorderRightColor:
        case P::BorderBottomColor:
        case P::BorderLeftColor:
            values.border_color[side(id, P::BorderTopColor)] = colour;
            break;
        case P::BorderTopLeftRadius:
        case P::BorderTopRightRadius:
        case P::BorderBottomRightRadius:
        case P::BorderBottomLeftRadius:
            values.border_radius[side(id, P::BorderTopLeftRadius)] = std::max(0.0f, pixels(property));
            break;
        case P::BorderTopStyle:
        case P::BorderRightStyle:
        case P::BorderBottomStyle:
        case P::BorderLeftStyle:
            values.border_style[side(id, P::BorderTopStyle)] = keyword_value;
            break;
        case P::BoxSizing:
            values.box_sizing = keyword_value;
            break;
        case P::BackgroundColor:
            values.background_color = colour;
            break;
        case P::Color:
            values.color = colour;
            break;
        case P::ImageColor:
            values.image_color = colour;
            break;
        case P::Opacity:
            values.opacity = std::clamp(property.number(), 0.0f, 1.0f);
            break;
        case P::OverflowX:
            values.overflow_x = keyword_value;
            break;
        case P::OverflowY:
            values.overflow_y = keyword_value;
            break;
        case P::FlexDirection:
            values.flex_direction = keyword_value;
            break;
        case P::FlexWrap:
            values.flex_wrap = keyword_value;
            break;
        case P::FlexGrow:
            values.flex_grow = std::clamp(property.number(), 0.0f, 1.0e6f);
            break;
        case P::FlexShrink:
            values.flex_shrink = std::clamp(property.number(), 0.0f, 1.0e6f);
            break;
        case P::FlexBasis:
            values.flex_basis = length(property);
            break;
        case P::JustifyContent:
            values.justify_content = keyword_value;
            break;
        case P::AlignItems:
            values.align_items = keyword_value;
            break;
        case P::AlignSelf:
            values.align_self = keyword_value;
            break;
        case P::Order:
            // The cast drops the fraction, so 1.9 becomes 1.
            values.order = static_cast<int>(property.number());
            break;
        case P::RowGap:
            values.row_gap = length(property);
            break;
        case P::ColumnGap:
            values.column_gap = length(property);
            break;
        case P::FontFamily:
            values.font_family = property.string_value();
            break;
        case P::FontSize:
            // A percentage refers to the parent's size, not to the value being replaced: 150%
            // under a parent of 16 gives 24. The result is kept between 0 and 4096.
            values.font_size = std::clamp(length(property).resolve(parent_font_size, parent_font_size), 0.0f, 4096.0f);
            break;
        case P::FontWeight:
            // The weight itself travels in the keyword index, so it is limited as a number.
            values.font_weight = std::clamp(keyword_value, 1, 1000);
            break;
        case P::FontStyle:
            values.font_style = keyword_value;
            break;
        case P::LetterSpacing:
            values.letter_spacing = pixels(property);
            break;
        case P::LineHeight:
            // Each form must clear what the others left or what was inherited, because resolve
            // checks "normal" first, then the factor, and overwrites line_height for either. A
            // number is kept as a factor. A percentage is fixed now against the element's own font
            // size, so 120% at size 20 becomes 24, and children inherit that 24.
            values.line_height_normal = property.unit == Unit::Keyword;
            values.line_height_factor.reset();
            if (property.unit == Unit::Number)
                values.line_height_factor = std::clamp(property.number(), 0.0f, 100.0f);
            else if (!values.line_height_normal)
                values.line_height = std::clamp(length(property).resolve(values.font_size, 0), 0.0f, 1.0e5f);
            break;
        case P::TextAlign:
            values.text_align = keyword_value;
            break;
        case P::WhiteSpace:
            values.white_space = keyword_value;
            break;
        case P::TextTransform:
            values.text_transform = keyword_value;
            break;
        case P::PointerEvents:
            values.pointer_events = keyword_value;
            break;
        case P::Cursor:
            values.cursor = property.string_value();
            break;
        case P::Focus:
            values.focus = keyword_value;
            break;
        case P::TabIndex:
            values.tab_index = keyword_value;
            break;
        case P::NavUp:
        case P::NavRight:
        case P::NavDown:
        case P::NavLeft:
            // Kept as the whole property, unlike most others, with nothing resolved here.
            values.nav[side(id, P::NavUp)] = property;
            break;
        case P::Drag:
            values.drag = keyword_value;
            break;
        case P::Transform:
            // The transform is shared and const, so copying the computed values copies a pointer.
            // A property without one clears the field.
            if (const Transform* transform = property.transform_value())
                values.transform = std::make_shared<const Transform>(*transform);
            else
                values.transform.reset();
            break;
        case P::Decorator:
            values.decorator_image = property.string_value();
            break;
        default:
            break;
        }
    }
};

} // namespace

// Relies on the numeric order of the display keywords: everything from DisplayTable up counts as
// block level except the inline table. A new keyword placed in that range would count too.
bool ComputedValues::is_block_level() const {
    return display == keyword::DisplayBlock || display == keyword::DisplayFlowRoot || display == keyword::DisplayFlex ||
           (display >= keyword::DisplayTable && display != keyword::DisplayInlineTable);
}

// `root` may be the top of a subtree. Its parent's computed values are then the source of
// inheritance, so they must be up to date before this call; without a parent, the initial values
// serve.
void resolve_styles(Element& root, const StyleSheet* document_sheet, const StyleSheet* base_sheet, float dp_ratio,
                    FontEngine* fonts, BorderModel border_model) {
    Resolver resolver(&default_sheet(), document_sheet, base_sheet, dp_ratio, fonts, border_model);
    resolver.resolve(root, root.parent() ? &root.parent()->computed() : nullptr);
}

} // namespace doc
