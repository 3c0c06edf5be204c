/*
 * Turns a laid-out element tree into triangle lists for the render interface, walking from the
 * document down. Every element adds its opacity, transform and clip to running state, draws its
 * own box or text, then its children in paint order, and undoes that state on the way out. Shapes,
 * images and borders build their geometry in one shared pair of lists, so a draw must be submitted
 * before the next one starts. Text goes through a glyph atlas texture that is kept in the context
 * and so outlives the painter.
 */
#include "painter.hpp"

#include "document/font_engine.hpp"
#include "document/text_node.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace doc {

namespace {

// Elements nested this deep are skipped together with everything below them, which bounds the
// recursion of paint_element.
constexpr int max_paint_depth = 200;
// Also sizes the table of quarter turns, so a segment count above this would index past its end;
// segments_for clamps to it.
constexpr int max_corner_segments = 12;

bool is_scrollbar(const Element& element) { return element.tag() == "scrollbarvertical"; }

// Outline of a rounded rectangle into `points`, corner by corner from the
// top left, clockwise; every corner gets `segments` + 1 points so that an
// inner and an outer outline pair up point by point.
void rounded_outline(const Rect& rect, const std::array<float, 4>& rx, const std::array<float, 4>& ry, int segments,
                     std::vector<Vector2f>& points) {
    // Cosine and sine of every step through a quarter turn, for each number
    // of steps a corner can have.
    static const auto quarter_turns = [] {
        // Entry 0 stays empty, so a caller must pass at least one segment to get any points.
        std::array<std::vector<Vector2f>, max_corner_segments + 1> table;
        for (int count = 1; count <= max_corner_segments; ++count) {
            for (int i = 0; i <= count; ++i) {
                // For a count of 2 the angles are 0, 45 and 90 degrees, both ends included.
                float angle = std::numbers::pi_v<float> * 0.5f * static_cast<float>(i) / static_cast<float>(count);
                table[static_cast<size_t>(count)].push_back({std::cos(angle), std::sin(angle)});
            }
        }
        return table;
    }();
    points.clear();
    points.reserve(static_cast<size_t>(segments + 1) * 4);
    // Each centre lies inside its corner by that corner's radii. With a zero radius the centre is
    // the corner itself and its points coincide there, which keeps the number of points the same
    // for sharp and round corners.
    const Vector2f centres[4] = {{rect.x + rx[0], rect.y + ry[0]},
                                 {rect.right() - rx[1], rect.y + ry[1]},
                                 {rect.right() - rx[2], rect.bottom() - ry[2]},
                                 {rect.x + rx[3], rect.bottom() - ry[3]}};
    for (int corner = 0; corner < 4; ++corner) {
        for (Vector2f step : quarter_turns[static_cast<size_t>(segments)]) {
            // The corner starts half a turn round and each next corner a
            // quarter turn further.
            Vector2f turned = corner == 0   ? Vector2f{-step.x, -step.y}
                              : corner == 1 ? Vector2f{step.y, -step.x}
                              : corner == 2 ? step
                                            : Vector2f{-step.y, step.x};
            // With y growing downwards, the top left corner starts at (-1, 0), the left edge, and
            // ends at (0, -1), the top edge, where the top right corner takes over.
            points.push_back({centres[corner].x + rx[corner] * turned.x, centres[corner].y + ry[corner] * turned.y});
        }
    }
}

// One segment for every two units of the largest radius: 9 gives 4, 30 would give 15 and is held
// at 12, and square corners still get 1.
int segments_for(const std::array<float, 4>& radii) {
    float largest = *std::max_element(radii.begin(), radii.end());
    return std::clamp(static_cast<int>(largest / 2), 1, max_corner_segments);
}

// Radii scaled down together when they do not fit the box.
std::array<float, 4> fitted_radii(const Rect& rect, std::array<float, 4> radii) {
    // One factor serves the four corners, so their proportions survive. On a box 100 wide, top
    // radii of 80 and 40 add up to 120, so each radius is multiplied by 100 / 120, giving about 67
    // and 33.
    float scale = 1;
    auto fit = [&](float sum, float length) {
        if (sum > length && sum > 0)
            scale = std::min(scale, length / sum);
    };
    // Radii run clockwise from the top left, so these pairs are the two corners that share the
    // top, bottom, left and right edge in turn.
    fit(radii[0] + radii[1], rect.width);
    fit(radii[3] + radii[2], rect.width);
    fit(radii[0] + radii[3], rect.height);
    fit(radii[1] + radii[2], rect.height);
    for (float& radius : radii)
        radius *= scale;
    return radii;
}

} // namespace

std::vector<Element*> paint_order(const Element& element) {
    std::vector<Element*> flow;
    std::vector<Element*> positioned;
    for (const auto& child : element.children()) {
        // Scrollbar elements never paint as ordinary children; paint_scrollbar reads their style
        // and draws the bar itself.
        if (is_scrollbar(*child))
            continue;
        if (child->computed().position != keyword::PositionStatic)
            positioned.push_back(child.get());
        else
            flow.push_back(child.get());
    }
    // Flex items paint in the order that places them.
    if (element.computed().is_flex_container()) {
        // The sort has to be stable so that items with equal order keep their tree order.
        auto by_order = [](const Element* a, const Element* b) { return a->computed().order < b->computed().order; };
        std::stable_sort(flow.begin(), flow.end(), by_order);
        std::stable_sort(positioned.begin(), positioned.end(), by_order);
    }
    // Being stable, this keeps the earlier sort by order among equal z-indices. An unset z-index
    // counts as 0.
    std::stable_sort(positioned.begin(), positioned.end(), [](const Element* a, const Element* b) {
        return a->computed().z_index.value_or(0) < b->computed().z_index.value_or(0);
    });
    // Negative z-indices go below the flow content.
    auto negative_end = std::find_if(positioned.begin(), positioned.end(),
                                     [](const Element* e) { return e->computed().z_index.value_or(0) >= 0; });
    // Positioned children with z-indices 1, -1 and unset end up as -1, then the flow children,
    // then unset, then 1.
    std::vector<Element*> order(positioned.begin(), negative_end);
    order.insert(order.end(), flow.begin(), flow.end());
    order.insert(order.end(), negative_end, positioned.end());
    return order;
}

std::optional<Matrix4f> element_transform(const Element& element, float dp_ratio) {
    const auto& transform = element.computed().transform;
    if (!transform || transform->primitives.empty())
        return std::nullopt;
    Rect box = element.absolute_border_box();
    // Percentages refer to the element's own border box, so 50% on a box 200 wide moves it by 100.
    // Units other than dp and percent are used as plain numbers.
    auto length = [&](const Length& value, float reference) {
        switch (value.unit) {
        case Unit::Dp:
            return value.value * dp_ratio;
        case Unit::Percent:
            return value.value * reference / 100.0f;
        default:
            return value.value;
        }
    };
    Matrix4f local;
    // The primitives are multiplied in list order, so a later one works inside the coordinate
    // system set up by those before it.
    for (const TransformPrimitive& primitive : transform->primitives) {
        switch (primitive.kind) {
        case TransformPrimitive::Kind::Translate2D:
            local = local * Matrix4f::translation(length(primitive.values[0], box.width),
                                                  length(primitive.values[1], box.height));
            break;
        case TransformPrimitive::Kind::Scale2D:
            local = local * Matrix4f::scaling(primitive.values[0].value, primitive.values[1].value);
            break;
        case TransformPrimitive::Kind::Rotate2D:
            local = local * Matrix4f::rotation(primitive.values[0].value);
            break;
        case TransformPrimitive::Kind::SkewX:
            local = local * Matrix4f::skew_x(primitive.values[0].value);
            break;
        }
    }
    float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    // Read from the right: the box's centre moves to the origin, the primitives apply there, and
    // the centre moves back. Without the two translations, scaling and rotation would pivot on the
    // document's origin.
    return Matrix4f::translation(cx, cy) * local * Matrix4f::translation(-cx, -cy);
}

Rect absolute_padding_box(const Element& element) {
    Rect box = element.absolute_border_box();
    const ElementLayout& layout = element.layout();
    // Borders wider than the box give a size of zero rather than a negative one: a width of 10
    // with borders of 6 and 6 becomes 0, not -2.
    return {box.x + layout.border[Left], box.y + layout.border[Top],
            std::max(0.0f, box.width - layout.border[Left] - layout.border[Right]),
            std::max(0.0f, box.height - layout.border[Top] - layout.border[Bottom])};
}

// Textures that atlas_texture replaced are released here, at the start of the next painter, so
// draws submitted before then can still refer to them. The context must already have a render
// interface, as it is dereferenced at once.
Painter::Painter(Context& context) : context_(context), render_(*context.render_interface()) {
    for (TextureHandle handle : context_.retired_textures_)
        render_.release_texture(handle);
    // Emptying the list keeps the next painter from releasing the same handles again.
    context_.retired_textures_.clear();
}

// Resets the running state and the renderer first, so nothing left from earlier drawing affects
// this document.
void Painter::paint_document(Document& document) {
    clips_.clear();
    transforms_.clear();
    opacity_ = 1;
    render_.set_transform(nullptr);
    render_.enable_scissor_region(false);
    paint_element(document);
    // The renderer is handed back without a transform or scissor.
    render_.set_transform(nullptr);
    render_.enable_scissor_region(false);
}

// Applies the product of the opacities of the element and its ancestors to the alpha alone: alpha
// 200 under an opacity of 0.5 becomes 100. Helpers call it once per draw, so callers must pass
// unfaded colours.
Color Painter::faded(Color colour) const {
    colour.a = static_cast<uint8_t>(std::lround(static_cast<float>(colour.a) * opacity_));
    return colour;
}

void Painter::paint_element(Element& element) {
    const ComputedValues& values = element.computed();
    // This return comes before any state changes, so nothing needs undoing. A skipped element
    // takes its whole subtree with it.
    if (values.display == keyword::DisplayNone || !element.layout().laid_out || depth_ >= max_paint_depth)
        return;
    float saved_opacity = opacity_;
    // Opacity multiplies down the tree, 0.5 inside 0.5 giving 0.25, and fades each draw
    // separately, so overlapping children show through one another.
    opacity_ *= values.opacity;
    if (opacity_ <= 0) {
        opacity_ = saved_opacity;
        return;
    }
    ++depth_;
    auto transform = element_transform(element, context_.density_independent_pixel_ratio());
    if (transform) {
        // The parent's matrix stands on the left, so the element's own transform applies first and
        // its ancestors' after it.
        transforms_.push_back(transforms_.empty() ? *transform : transforms_.back() * *transform);
        apply_transform();
    }
    Rect box = element.absolute_border_box();
    // Text nodes have no box, clip or children of their own here. Their fragments are positioned
    // relative to the parent, whose offset is therefore added.
    if (auto* text = dynamic_cast<TextNode*>(&element)) {
        if (values.visibility == keyword::VisibilityVisible && element.parent())
            draw_text(text->fragments(), element.parent()->absolute_offset(), values.color);
    } else {
        // Visibility hides just the element's own box and content. The children are still visited
        // and decide by their own value.
        if (values.visibility == keyword::VisibilityVisible) {
            paint_box(element, box);
            element.paint_content(*this);
        }
        bool clip = values.clips_content();
        if (clip) {
            Rect padding = absolute_padding_box(element);
            // Intersecting with the enclosing clip means a nested element can narrow the visible
            // area but never widen it.
            clips_.push_back(clips_.empty() ? padding : clips_.back().intersection(padding));
            apply_scissor();
        }
        for (Element* child : paint_order(element))
            paint_element(*child);
        // The element's own clip goes before its scrollbar is drawn, leaving the ancestors' clip
        // in force, and drawing it after the children puts it on top of them.
        if (clip) {
            clips_.pop_back();
            apply_scissor();
            if (element.layout().scrollbar_width > 0)
                paint_scrollbar(element, box);
        }
    }
    // Undone in step with the push above, so siblings start from the parent's transform again.
    if (transform) {
        transforms_.pop_back();
        apply_transform();
    }
    --depth_;
    opacity_ = saved_opacity;
}

void Painter::paint_box(Element& element, Rect box) {
    const ComputedValues& values = element.computed();
    const ElementLayout& layout = element.layout();
    std::array<float, 4> radii = fitted_radii(box, values.border_radius);
    // Background, image and border are drawn in this order, each over the one before.
    if (values.background_color.a > 0)
        fill_rounded_rect(box, radii, values.background_color);
    if (!values.decorator_image.empty())
        draw_image(box, values.decorator_image, values.image_color);

    const auto& width = layout.border;
    if (width[Top] <= 0 && width[Right] <= 0 && width[Bottom] <= 0 && width[Left] <= 0)
        return;
    // Taken only after the background and image are submitted, since they use the same lists.
    std::vector<Vertex>& vertices = start_geometry();
    std::vector<int>& indices = indices_;
    // The outer radii set the count for both outlines; separate counts would break the pairing of
    // their points.
    int segments = segments_for(radii);
    std::array<float, 4> outer_x = radii, outer_y = radii;
    Rect inner{box.x + width[Left], box.y + width[Top], std::max(0.0f, box.width - width[Left] - width[Right]),
               std::max(0.0f, box.height - width[Top] - width[Bottom])};
    // Inner corners are ellipses when the adjoining borders differ: a radius of 10 with a left
    // border of 4 and a top border of 2 leaves 6 across and 8 down. A border thicker than the
    // radius gives a sharp inner corner.
    std::array<float, 4> inner_x{std::max(0.0f, radii[0] - width[Left]), std::max(0.0f, radii[1] - width[Right]),
                                 std::max(0.0f, radii[2] - width[Right]), std::max(0.0f, radii[3] - width[Left])};
    std::array<float, 4> inner_y{std::max(0.0f, radii[0] - width[Top]), std::max(0.0f, radii[1] - width[Top]),
                                 std::max(0.0f, radii[2] - width[Bottom]), std::max(0.0f, radii[3] - width[Bottom])};
    std::vector<Vector2f>& outer = outline_;
    std::vector<Vector2f>& inner_points = inner_outline_;
    rounded_outline(box, outer_x, outer_y, segments, outer);
    rounded_outline(inner, inner_x, inner_y, segments, inner_points);
    vertices.reserve(outer.size() * 2);
    indices.reserve(outer.size() * 6);
    // Each corner's first half takes the colour of the side before it, the
    // second half the side after it (top, right, bottom, left clockwise).
    static constexpr int side_before[4] = {Left, Top, Right, Bottom};
    // One corner's side after is the next corner's side before, so the straight stretch between
    // them has a single colour.
    static constexpr int side_after[4] = {Top, Right, Bottom, Left};
    int per_corner = segments + 1;
    for (size_t i = 0; i < outer.size(); ++i) {
        int corner = static_cast<int>(i) / per_corner;
        // With 4 segments a corner has 5 points: 0 and 1 take the side before, 2 to 4 the side
        // after. With 1 segment each side gets one point.
        bool first_half = (static_cast<int>(i) % per_corner) * 2 < segments;
        int side = first_half ? side_before[corner] : side_after[corner];
        Color colour = faded(values.border_color[side]);
        // Outer and inner points alternate, so point i of the outline has its outer vertex at 2i
        // and its inner one at 2i + 1.
        vertices.push_back({outer[i], colour, {}});
        vertices.push_back({inner_points[i], colour, {}});
    }
    int count = static_cast<int>(outer.size());
    for (int i = 0; i < count; ++i) {
        // Wrapping back to 0 closes the ring. The first quad uses vertices 0 to 3 as triangles 0,
        // 2, 1 and 1, 2, 3.
        int next = (i + 1) % count;
        int a = i * 2, b = i * 2 + 1, c = next * 2, d = next * 2 + 1;
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    submit(vertices, indices, 0);
}

void Painter::paint_scrollbar(Element& element, Rect box) {
    const ElementLayout& layout = element.layout();
    Element* bar = nullptr;
    // If there are several scrollbar children, the last one supplies the style.
    for (const auto& child : element.children()) {
        if (is_scrollbar(*child))
            bar = child.get();
    }
    // The track lies just inside the right border and is as tall as the client area.
    Rect track{box.right() - layout.border[Right] - layout.scrollbar_width, box.y + layout.border[Top],
               layout.scrollbar_width, element.client_height()};
    // Defaults for an element without styled scrollbar parts: an invisible track and an opaque
    // grey thumb.
    Color track_colour{0, 0, 0, 0}, thumb_colour{128, 128, 128, 255};
    std::array<float, 4> thumb_radii{};
    if (bar) {
        for (const auto& part : bar->children()) {
            if (part->tag() == "slidertrack")
                track_colour = part->computed().background_color;
            if (part->tag() == "sliderbar") {
                thumb_colour = part->computed().background_color;
                thumb_radii = part->computed().border_radius;
            }
        }
    }
    fill_rounded_rect(track, {}, track_colour);
    float content = element.scroll_height();
    float view = element.client_height();
    // Content that fits needs no thumb, and returning here also keeps the divisions below from
    // dividing by zero.
    if (content <= view || view <= 0)
        return;
    // The thumb's share of the track is the visible share of the content: a view and track of 200
    // over content of 1000 give 40. Content of 4000 would give 10 and is raised to 20, though
    // never beyond the track's height.
    float thumb_height = std::max(track.height * view / content, std::min(track.height, 20.0f));
    float travel = track.height - thumb_height;
    // Maps the scroll range onto the free part of the track: in the first case, scrolled 400 out
    // of 800 with 160 of travel, the thumb sits 80 down.
    float position = element.scroll_top() / (content - view) * travel;
    Rect thumb{track.x, track.y + position, track.width, thumb_height};
    fill_rounded_rect(thumb, fitted_radii(thumb, thumb_radii), thumb_colour);
}

// Radii must already fit the rectangle, as fitted_radii ensures; they are not checked again here.
void Painter::fill_rounded_rect(const Rect& rect, const std::array<float, 4>& radii, Color colour) {
    if (colour.a == 0 || rect.width <= 0 || rect.height <= 0)
        return;
    colour = faded(colour);
    std::vector<Vertex>& vertices = start_geometry();
    std::vector<int>& indices = indices_;
    bool square = radii == std::array<float, 4>{};
    if (square) {
        vertices.insert(vertices.end(), {{{rect.x, rect.y}, colour, {}},
                                         {{rect.right(), rect.y}, colour, {}},
                                         {{rect.right(), rect.bottom()}, colour, {}},
                                         {{rect.x, rect.bottom()}, colour, {}}});
        indices.insert(indices.end(), {0, 1, 2, 0, 2, 3});
    } else {
        std::vector<Vector2f>& outline = outline_;
        rounded_outline(rect, radii, radii, segments_for(radii), outline);
        vertices.reserve(outline.size() + 1);
        indices.reserve(outline.size() * 3);
        // The centre is vertex 0 of a fan over the outline. That works because a rounded rectangle
        // is convex, so every triangle from its centre stays inside.
        vertices.push_back({{rect.x + rect.width / 2, rect.y + rect.height / 2}, colour, {}});
        for (Vector2f point : outline)
            vertices.push_back({point, colour, {}});
        // Outline points start at vertex 1, and the remainder joins the last one back to it. One
        // segment per corner gives 8 points and 8 triangles.
        int count = static_cast<int>(outline.size());
        for (int i = 0; i < count; ++i)
            indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % count});
    }
    submit(vertices, indices, 0);
}

// A texture that did not load draws nothing, leaving whatever is beneath it visible.
void Painter::draw_image(const Rect& rect, const std::string& source, Color colour) {
    const Context::Texture& texture = context_.texture(source);
    if (texture.loaded)
        draw_texture(rect, texture.handle, colour);
}

// Stretches the whole texture over the rectangle, without keeping its proportions.
void Painter::draw_texture(const Rect& rect, TextureHandle texture, Color colour) {
    if (rect.width <= 0 || rect.height <= 0)
        return;
    colour = faded(colour);
    std::vector<Vertex>& vertices = start_geometry();
    vertices.insert(vertices.end(), {{{rect.x, rect.y}, colour, {0, 0}},
                                     {{rect.right(), rect.y}, colour, {1, 0}},
                                     {{rect.right(), rect.bottom()}, colour, {1, 1}},
                                     {{rect.x, rect.bottom()}, colour, {0, 1}}});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    submit(vertices, indices_, texture);
}

void Painter::draw_text(const std::vector<TextFragment>& fragments, Vector2f offset, Color colour) {
    for (const TextFragment& fragment : fragments)
        draw_shaped(fragment.shaped, {offset.x + fragment.origin.x, offset.y + fragment.origin.y}, colour);
}

void Painter::draw_shaped(const ShapedText& shaped, Vector2f origin, Color colour) {
    FontEngine* fonts = context_.font_engine();
    if (!fonts || shaped.glyphs.empty() || colour.a == 0)
        return;
    // Rasterise first: the atlas may grow, and the texture is made after.
    std::vector<const AtlasGlyph*>& glyphs = glyphs_;
    // The pointers are read only after the last glyph has been fetched, so they must stay valid
    // across calls to the font engine. Entries match the shaped glyphs by index, null ones
    // included.
    glyphs.clear();
    glyphs.reserve(shaped.glyphs.size());
    for (const ShapedGlyph& glyph : shaped.glyphs)
        glyphs.push_back(fonts->glyph(glyph.font, glyph.glyph));
    TextureHandle texture = atlas_texture();
    if (!texture)
        return;
    // Read after rasterising, so that the texture coordinates match the atlas size just uploaded.
    Vector2i atlas = fonts->atlas_size();
    float u = 1.0f / static_cast<float>(atlas.x), v = 1.0f / static_cast<float>(atlas.y);
    colour = faded(colour);
    // Written in place: four corners and two triangles per glyph.
    Vertex* const corners = vertex_space(glyphs.size() * 4);
    // Room is reserved for every glyph, but blank ones are skipped below, so the draw call counts
    // what was written and not what was reserved.
    int* const indices = index_space(glyphs.size() * 6);
    Vertex* corner = corners;
    int* index = indices;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const AtlasGlyph* glyph = glyphs[i];
        if (!glyph || glyph->width == 0 || glyph->height == 0)
            continue;
        // Glyphs sit on whole pixels so that they stay sharp.
        float x = std::round(origin.x + shaped.glyphs[i].offset.x) + static_cast<float>(glyph->left);
        // The top offset is subtracted because it is measured upwards from the baseline while y
        // grows downwards.
        float y = std::round(origin.y + shaped.glyphs[i].offset.y) - static_cast<float>(glyph->top);
        float w = static_cast<float>(glyph->width), h = static_cast<float>(glyph->height);
        // Atlas pixels become fractions of its size: x = 64 in an atlas 512 wide gives 0.125.
        float u0 = static_cast<float>(glyph->x) * u, v0 = static_cast<float>(glyph->y) * v;
        float u1 = static_cast<float>(glyph->x + glyph->width) * u,
              v1 = static_cast<float>(glyph->y + glyph->height) * v;
        // Counted from the vertices written, not from i, since skipped glyphs leave no gap in the
        // list.
        int base = static_cast<int>(corner - corners);
        *corner++ = {{x, y}, colour, {u0, v0}};
        *corner++ = {{x + w, y}, colour, {u1, v0}};
        *corner++ = {{x + w, y + h}, colour, {u1, v1}};
        *corner++ = {{x, y + h}, colour, {u0, v1}};
        for (int offset : {0, 1, 2, 0, 2, 3})
            *index++ = base + offset;
    }
    if (index == indices)
        return;
    render_.render_geometry(corners, static_cast<int>(corner - corners), indices, static_cast<int>(index - indices),
                            texture, {0, 0});
}

namespace {

// Returns 0 when there is no font engine; callers treat 0 as having no font and need no separate
// check of the engine.
FontHandle font_of(FontEngine* fonts, const ComputedValues& values) {
    if (!fonts)
        return 0;
    return fonts->get_font(values.font_family, values.font_weight, values.font_style == keyword::FontStyleItalic,
                           values.font_size);
}

} // namespace

void Painter::draw_text_line(const ComputedValues& values, std::string_view text, Vector2f origin, Color colour) {
    FontEngine* fonts = context_.font_engine();
    if (FontHandle font = font_of(fonts, values))
        draw_shaped(fonts->shape(font, text, values.letter_spacing), origin, colour);
}

// Shapes with the same font and letter spacing as draw_text_line, so the width agrees with what is
// drawn. Without a font it is 0.
float Painter::measure_text(const ComputedValues& values, std::string_view text) {
    FontEngine* fonts = context_.font_engine();
    FontHandle font = font_of(fonts, values);
    return font ? fonts->shape(font, text, values.letter_spacing).width : 0;
}

FontMetrics Painter::font_metrics(const ComputedValues& values) {
    FontEngine* fonts = context_.font_engine();
    FontHandle font = font_of(fonts, values);
    // Without a font, metrics are estimated from the font size, so that a size of 20 gives 16, 4
    // and 20 and layout still has usable heights.
    return font ? fonts->metrics(font)
                : FontMetrics{values.font_size * 0.8f, values.font_size * 0.2f, values.font_size};
}

// Uploads the atlas again only when its version has changed. It needs a font engine, which
// draw_shaped checks before calling.
TextureHandle Painter::atlas_texture() {
    FontEngine* fonts = context_.font_engine();
    if (context_.atlas_texture_ && context_.atlas_version_ == fonts->atlas_version())
        return context_.atlas_texture_;
    // Retired rather than released, because geometry already submitted this frame may still use
    // the old texture.
    if (context_.atlas_texture_)
        context_.retired_textures_.push_back(context_.atlas_texture_);
    context_.atlas_texture_ = 0;
    TextureHandle handle = 0;
    if (render_.generate_texture(handle, fonts->atlas_pixels().data(), fonts->atlas_size()))
        context_.atlas_texture_ = handle;
    // Recorded even if the upload failed. The handle is then 0, so the next call does not take the
    // cached path and tries again.
    context_.atlas_version_ = fonts->atlas_version();
    return context_.atlas_texture_;
}

// The pointer holds until a larger request makes the vector grow. Old contents remain, so a caller
// must write each entry it submits.
Vertex* Painter::vertex_space(size_t count) {
    if (glyph_vertices_.size() < count)
        glyph_vertices_.resize(count);
    return glyph_vertices_.data();
}

int* Painter::index_space(size_t count) {
    if (glyph_indices_.size() < count)
        glyph_indices_.resize(count);
    return glyph_indices_.data();
}

std::vector<Vertex>& Painter::start_geometry() {
    vertices_.clear();
    indices_.clear();
    return vertices_;
}

// The lists are cleared and refilled by the next draw, so the renderer may not keep these pointers
// after the call.
void Painter::submit(std::vector<Vertex>& vertices, std::vector<int>& indices, TextureHandle texture) {
    if (indices.empty())
        return;
    render_.render_geometry(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                            static_cast<int>(indices.size()), texture, {0, 0});
}

// Shares the stack with the clips of elements, so each push needs a matching pop_clip before
// painting moves on.
void Painter::push_clip(const Rect& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().intersection(rect));
    apply_scissor();
}

// Needs a non-empty stack, and brings the enclosing clip back into force.
void Painter::pop_clip() {
    clips_.pop_back();
    apply_scissor();
}

void Painter::apply_scissor() {
    if (clips_.empty()) {
        render_.enable_scissor_region(false);
        return;
    }
    const Rect& clip = clips_.back();
    // Edges round outwards so partly covered pixels are kept: 10.3 to 20.2 becomes 10 to 21, a
    // width of 11.
    int x = static_cast<int>(std::floor(clip.x)), y = static_cast<int>(std::floor(clip.y));
    int right = static_cast<int>(std::ceil(clip.right())), bottom = static_cast<int>(std::ceil(clip.bottom()));
    render_.enable_scissor_region(true);
    // A clip with nothing left gets a size of zero and stays enabled; disabling the scissor would
    // show everything instead.
    render_.set_scissor_region(x, y, std::max(0, right - x), std::max(0, bottom - y));
}

// Passes a pointer into the vector, which a later push may move, so this must be called after
// every push and pop.
void Painter::apply_transform() { render_.set_transform(transforms_.empty() ? nullptr : &transforms_.back()); }

} // namespace doc
