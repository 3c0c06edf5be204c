#pragma once

#include "document/border_model.hpp"
#include "document/document.hpp"
#include "document/keys.hpp"
#include "document/render_interface.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace doc {

class FontEngine;

// One drawing surface holding documents in stacking order, with its own
// pointer, focus and textures.
class Context {
public:
    Context(std::string name, Vector2i dimensions, RenderInterface* render_interface, FontEngine* fonts);
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const std::string& name() const { return name_; }
    Vector2i dimensions() const { return dimensions_; }
    void set_dimensions(Vector2i dimensions);
    // Pixels per dp; hosts use framebuffer height / 1080.
    float density_independent_pixel_ratio() const { return dp_ratio_; }
    void set_density_independent_pixel_ratio(float ratio);
    BorderModel border_model() const { return border_model_; }
    void set_border_model(BorderModel model);
    RenderInterface* render_interface() const { return render_interface_; }
    // Textures made by the previous interface are dropped first.
    void set_render_interface(RenderInterface* render_interface);
    FontEngine* font_engine() const { return fonts_; }
    // The folder that relative image and vector-image sources name files
    // in, so that a host started from any working directory finds them.
    // Sources beginning with "?" name textures the host makes, not files.
    void set_resource_folder(std::string folder);
    std::string resolve_source(const std::string& source) const;

    // Merged after every document's own rules.
    void set_base_style_sheet(std::shared_ptr<const StyleSheet> sheet);
    const std::shared_ptr<const StyleSheet>& base_style_sheet() const { return base_sheet_; }

    Document* create_document(std::string_view tag = "body");
    // A whole document: "<head><style>...</style></head><body ...>...</body>",
    // or just body content. Broken input still gives a document.
    Document* load_document_from_memory(std::string_view markup, std::string_view source = "memory");
    void unload_document(Document* document);
    // Back to front.
    const std::vector<std::unique_ptr<Document>>& documents() const { return documents_; }
    void pull_to_front(Document* document);
    void push_to_back(Document* document);

    // Resolves styles and layout of every document that changed; true when
    // any document would be drawn otherwise than before.
    bool update();
    void render();

    // Input; each returns true when the engine used the event (it hit a
    // document, an element took the key or the text).
    bool process_mouse_move(float x, float y, uint32_t modifiers = 0);
    bool process_mouse_button_down(MouseButton button, uint32_t modifiers = 0);
    bool process_mouse_button_up(MouseButton button, uint32_t modifiers = 0);
    bool process_mouse_wheel(float delta, uint32_t modifiers = 0);
    // The pointer left, or is no longer the input: nothing is hovered until
    // it moves again.
    void process_mouse_leave();
    bool process_key_down(Key key, uint32_t modifiers = 0);
    bool process_key_up(Key key, uint32_t modifiers = 0);
    bool process_text_input(std::string_view text);

    Element* focus_element() const { return focus_; }
    Element* hover_element() const { return hover_; }
    Vector2f mouse_position() const { return mouse_; }
    // Topmost element under the point that takes pointer events.
    Element* element_at_point(Vector2f point, const Element* ignore = nullptr) const;
    // The "cursor" of the hovered element, for the host to show.
    std::string active_cursor() const;
    bool set_focus(Element* element);
    // The next focusable element in tab order, wrapping at the ends.
    Element* next_tab_element(Element* from, bool forward) const;

    // Textures by name, loaded once through the render interface.
    struct Texture {
        TextureHandle handle = 0;
        Vector2i dimensions;
        bool loaded = false;
    };
    const Texture& texture(const std::string& source);
    // A texture the engine makes itself (a rasterised vector image), kept
    // under `key` with the named textures. `make` fills straight-alpha RGBA
    // rows and sets the size; an empty result gives no texture.
    using TextureMaker = std::function<std::vector<uint8_t>(Vector2i& dimensions)>;
    const Texture& generated_texture(const std::string& key, const TextureMaker& make);
    // Drops textures so that they load again at their next use: all of them,
    // or the one with this name.
    void release_textures();
    void release_texture(const std::string& source);

    // Called by elements being destroyed or hidden.
    void on_element_removed(Element* element);

private:
    Document* add_document(std::string_view tag);
    // Styles and layout of what changed, for input to hit; `update` adds
    // the focus's scroll.
    bool lay_out();
    void update_hover(bool dispatch_moves);
    void keep_focus_in_view();
    void set_hover_chain(Element* element);
    void begin_drag();

    std::string name_;
    Vector2i dimensions_;
    float dp_ratio_ = 1;
    BorderModel border_model_ = BorderModel::Css;
    RenderInterface* render_interface_;
    FontEngine* fonts_;
    std::shared_ptr<const StyleSheet> base_sheet_;
    std::string resource_folder_;
    std::vector<std::unique_ptr<Document>> documents_;
    Element* focus_ = nullptr;
    // The focused element when it was last brought into view, and its box
    // in its scrolling boxes' content then.
    const Element* kept_in_view_ = nullptr;
    Rect kept_in_view_box_;
    Element* hover_ = nullptr;
    Element* active_ = nullptr;
    Element* drag_ = nullptr;
    bool dragging_ = false;
    Vector2f mouse_;
    // Whether the pointer lies over the context, as its last move or leave
    // said: before the first move and after a leave nothing is under it,
    // however the layout changes.
    bool pointer_inside_ = false;
    Vector2f mouse_down_position_;
    std::map<std::string, Texture> textures_;
    TextureHandle atlas_texture_ = 0;
    // Atlas textures replaced during a frame, released at the next one so
    // that geometry already submitted keeps a live texture.
    std::vector<TextureHandle> retired_textures_;
    uint32_t atlas_version_ = 0;
    friend class Painter;
};

} // namespace doc
