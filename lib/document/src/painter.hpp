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
};

} // namespace doc
