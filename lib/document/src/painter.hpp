#pragma once

#include "document/context.hpp"
#include "document/font_engine.hpp"
#include "document/render_interface.hpp"

#include <vector>

namespace doc {

class TextNode;

// Children in drawing order: flow children in tree order, then positioned
// ones by z-index (ties keep tree order); a flex container's items go by
// their order property first. Hit testing walks it backwards.
std::vector<Element*> paint_order(const Element& element);

// The element's own transform in document coordinates (about the centre of
// its border box), or nullopt when it has none.
std::optional<Matrix4f> element_transform(const Element& element, float dp_ratio);

// Padding box in document coordinates.
Rect absolute_padding_box(const Element& element);

class Painter {
public:
    explicit Painter(Context& context);

    void paint_document(Document& document);

    // Drawing helpers for replaced content.
    void fill_rounded_rect(const Rect& rect, const std::array<float, 4>& radii, Color colour);
    void draw_image(const Rect& rect, const std::string& source, Color colour);
    void draw_texture(const Rect& rect, TextureHandle texture, Color colour);
    void draw_text(const std::vector<struct TextFragment>& fragments, Vector2f offset, Color colour);
    void draw_shaped(const struct ShapedText& shaped, Vector2f origin, Color colour);
    float opacity() const { return opacity_; }
    // A single line of text in the element's font, left end of the baseline
    // at `origin`.
    void draw_text_line(const ComputedValues& values, std::string_view text, Vector2f origin, Color colour);
    float measure_text(const ComputedValues& values, std::string_view text);
    FontMetrics font_metrics(const ComputedValues& values);
    // Clips replaced content to a rectangle in document coordinates.
    void push_clip(const Rect& rect);
    void pop_clip();

private:
    void paint_element(Element& element);
    void paint_box(Element& element, Rect border_box);
    void paint_scrollbar(Element& element, Rect border_box);
    // The painter's vertex and index lists, emptied for the next geometry:
    // one pair serves every draw of a frame, so that drawing allocates only
    // while the lists grow.
    std::vector<Vertex>& start_geometry();
    // Room for the vertices and indices of a run of glyphs, kept at the
    // largest size asked for so that it is neither shrunk nor cleared.
    Vertex* vertex_space(size_t count);
    int* index_space(size_t count);
    void submit(std::vector<Vertex>& vertices, std::vector<int>& indices, TextureHandle texture);
    void apply_scissor();
    void apply_transform();
    TextureHandle atlas_texture();
    Color faded(Color colour) const;

    Context& context_;
    RenderInterface& render_;
    float opacity_ = 1;
    std::vector<Rect> clips_;
    std::vector<Matrix4f> transforms_;
    int depth_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vector2f> outline_;
    std::vector<Vector2f> inner_outline_;
    std::vector<const AtlasGlyph*> glyphs_;
    std::vector<Vertex> glyph_vertices_;
    std::vector<int> glyph_indices_;
};

} // namespace doc
