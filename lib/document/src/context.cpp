/*
 * Owns the documents and takes them through each frame: lay_out resolves dirty styles and layout,
 * update then scrolls a moved focus into view, and render updates and paints. Documents are kept
 * in drawing order, the last one in front. Focus, hover, active and drag are raw pointers into
 * those documents, so on_element_removed must run before an element dies. Textures are cached by
 * name and belong to the render interface that made them.
 */
#include "document/context.hpp"

#include "document/element_factory.hpp"
#include "document/log.hpp"
#include "document/plugin.hpp"
#include "document/scroll_nearest.hpp"
#include "layout_engine.hpp"
#include "painter.hpp"
#include "style_resolver.hpp"

#include <algorithm>

namespace doc {

// Neither pointer is owned. The render interface may be null, but one that is given must outlive
// the context, since the destructor releases textures through it.
Context::Context(std::string name, Vector2i dimensions, RenderInterface* render_interface, FontEngine* fonts)
    : name_(std::move(name)), dimensions_(dimensions), render_interface_(render_interface), fonts_(fonts) {}

Context::~Context() {
    // Cleared before the documents, so that an on_element_removed call during their destruction
    // finds nothing to touch.
    focus_ = hover_ = active_ = drag_ = nullptr;
    documents_.clear();
    release_textures();
}

void Context::set_dimensions(Vector2i dimensions) {
    if (dimensions == dimensions_)
        return;
    dimensions_ = dimensions;
    for (auto& document : documents_)
        document->set_layout_dirty();
}

void Context::set_border_model(BorderModel model) {
    if (model == border_model_)
        return;
    border_model_ = model;
    for (auto& document : documents_)
        document->set_style_dirty();
}

void Context::set_density_independent_pixel_ratio(float ratio) {
    // Written as !(ratio > 0) so that NaN is refused along with zero and negative ratios.
    if (ratio == dp_ratio_ || !(ratio > 0))
        return;
    dp_ratio_ = ratio;
    for (auto& document : documents_)
        document->set_style_dirty();
}

void Context::set_base_style_sheet(std::shared_ptr<const StyleSheet> sheet) {
    base_sheet_ = std::move(sheet);
    for (auto& document : documents_)
        document->set_style_dirty();
}

Document* Context::add_document(std::string_view tag) {
    // Each document has its own allocation, so the returned pointer stays valid when the vector
    // grows or is reordered, until the document is unloaded.
    documents_.push_back(std::make_unique<Document>(this, tag));
    return documents_.back().get();
}

Document* Context::create_document(std::string_view tag) {
    Document* document = add_document(tag);
    notify_document_load(*document);
    return document;
}

Document* Context::load_document_from_memory(std::string_view markup, std::string_view source) {
    Document* document = add_document("body");
    std::string style_text;
    append_markup(*document, markup, source, &style_text);
    document->set_style_sheet(StyleSheet::parse(style_text, source));
    notify_document_load(*document);
    return document;
}

void Context::unload_document(Document* document) {
    auto found = std::find_if(documents_.begin(), documents_.end(),
                              [&](const auto& existing) { return existing.get() == document; });
    if (found == documents_.end())
        return;
    // Runs while the elements still exist, because it walks the tree to find the focus, hover or
    // drag inside the document.
    on_element_removed(document);
    documents_.erase(found);
}

void Context::pull_to_front(Document* document) {
    auto found = std::find_if(documents_.begin(), documents_.end(),
                              [&](const auto& existing) { return existing.get() == document; });
    // Moves the document to the end and keeps the others in order: pulling A from A, B, C gives B,
    // C, A.
    if (found != documents_.end())
        std::rotate(found, found + 1, documents_.end());
}

void Context::push_to_back(Document* document) {
    auto found = std::find_if(documents_.begin(), documents_.end(),
                              [&](const auto& existing) { return existing.get() == document; });
    if (found != documents_.end())
        std::rotate(documents_.begin(), found, found + 1);
}

namespace {

void run_updates(Element& element) {
    element.on_update();
    // The count is read anew at each step, so children that on_update appends are visited in the
    // same pass.
    for (size_t i = 0; i < element.child_count(true); ++i)
        run_updates(*element.child(i));
}

// Scrolling elements get their bar as parts outside the DOM, so that style
// sheets can style "scrollbarvertical", "slidertrack" and "sliderbar".
bool add_scrollbar_parts(Element& element) {
    bool added = false;
    const ComputedValues& values = element.computed();
    bool scrolls = values.overflow_y == keyword::OverflowAuto || values.overflow_y == keyword::OverflowScroll;
    if (scrolls && !element.is_text_node()) {
        bool present = std::any_of(element.children().begin(), element.children().end(),
                                   [](const auto& child) { return child->tag() == "scrollbarvertical"; });
        if (!present) {
            Element* bar = element.append_child(std::make_unique<Element>("scrollbarvertical"), false);
            bar->append_child(std::make_unique<Element>("slidertrack"));
            bar->append_child(std::make_unique<Element>("sliderbar"));
            added = true;
        }
    }
    for (size_t i = 0; i < element.child_count(); ++i)
        added |= add_scrollbar_parts(*element.child(i));
    return added;
}

} // namespace

bool Context::lay_out() {
    bool changed = false;
    bool redrawn = false;
    for (auto& document : documents_) {
        // Read before the flags are cleared below. A document that needs only repainting counts as
        // redrawn but skips styles and layout.
        redrawn = redrawn || document->style_dirty() || document->layout_dirty() || document->paint_dirty();
        if (document->style_dirty() || document->layout_dirty())
            run_updates(*document);
        if (document->style_dirty()) {
            resolve_styles(*document, document->style_sheet().get(), base_sheet_.get(), dp_ratio_, fonts_,
                           border_model_);
            // New parts have no computed styles yet, so styles are resolved a second time before
            // layout, only in a pass that adds a bar.
            if (add_scrollbar_parts(*document))
                resolve_styles(*document, document->style_sheet().get(), base_sheet_.get(), dp_ratio_, fonts_,
                               border_model_);
        }
        if (document->layout_dirty()) {
            LayoutEngine engine(*this);
            engine.layout_document(*document, {static_cast<float>(dimensions_.x), static_cast<float>(dimensions_.y)});
            changed = true;
        }
        document->clear_dirty();
    }
    // What lies under the pointer may have moved or appeared.
    if (changed)
        update_hover(false);
    return redrawn;
}

// The focus is brought into view with the frame's update, not while the
// frame's input is taken: a click is hit where the picture showed things.
bool Context::update() {
    const bool redrawn = lay_out();
    keep_focus_in_view();
    return redrawn;
}

namespace {

// The element's border box in the content of the boxes that scroll around
// it: where it lies whatever those boxes are scrolled to.
Rect box_in_content(const Element& element) {
    // Adds positions alone and leaves scroll offsets out: an element at y 30 in a list at y 200
    // gives 230 however far the list is scrolled.
    Vector2f offset = element.layout().position;
    for (const Element* ancestor = element.parent(); ancestor; ancestor = ancestor->parent()) {
        offset.x += ancestor->layout().position.x;
        offset.y += ancestor->layout().position.y;
    }
    return {offset.x, offset.y, element.layout().size.x, element.layout().size.y};
}

} // namespace

// Whatever moved the focus (a key, a controller, the program) and whatever
// moved the focused element (a page that grew above it, a control that
// changed its size), every box that scrolls around it shows it whole. A
// scroll by the wheel moves only the view, so it is left as the player
// made it.
void Context::keep_focus_in_view() {
    // Forgetting the element here lets it be scrolled into view again when it regains the focus at
    // the same place.
    if (!focus_) {
        kept_in_view_ = nullptr;
        return;
    }
    const Rect box = box_in_content(*focus_);
    if (focus_ == kept_in_view_ && box == kept_in_view_box_)
        return;
    kept_in_view_ = focus_;
    kept_in_view_box_ = box;
    scroll_focus_into_view(*focus_);
}

void Context::render() {
    update();
    if (!render_interface_)
        return;
    Painter painter(*this);
    for (auto& document : documents_) {
        if (document->is_shown())
            painter.paint_document(*document);
    }
}

void Context::set_resource_folder(std::string folder) { resource_folder_ = std::move(folder); }

// With the folder "ui", "icons/a.png" becomes "ui/icons/a.png"; names that start with "/" or "?"
// pass unchanged.
std::string Context::resolve_source(const std::string& source) const {
    if (resource_folder_.empty() || source.empty() || source.front() == '/' || source.front() == '?')
        return source;
    return resource_folder_ + "/" + source;
}

// The entry is made before loading, so a failed load is remembered too: it is logged once and not
// tried again until released. The key is the name as given, so a new resource folder does not
// affect images already cached.
const Context::Texture& Context::texture(const std::string& source) {
    auto [found, inserted] = textures_.try_emplace(source);
    Texture& texture = found->second;
    if (inserted && render_interface_) {
        texture.loaded = render_interface_->load_texture(texture.handle, texture.dimensions, resolve_source(source));
        if (!texture.loaded)
            log_warning("image '" + source + "' could not be loaded");
    }
    return texture;
}

// Shares the cache with texture(), so a key must differ from the image names in use. `make` fills
// in the dimensions and returns the pixels; an empty result leaves the entry unloaded and is
// remembered like a failed load.
const Context::Texture& Context::generated_texture(const std::string& key, const TextureMaker& make) {
    auto [found, inserted] = textures_.try_emplace(key);
    Texture& texture = found->second;
    if (inserted && render_interface_) {
        std::vector<uint8_t> pixels = make(texture.dimensions);
        if (!pixels.empty())
            texture.loaded = render_interface_->generate_texture(texture.handle, pixels.data(), texture.dimensions);
    }
    return texture;
}

// Handles go back to the interface that created them, so this must run before the pointer is
// replaced. Entries that never loaded are dropped as well, which lets a new interface try them
// again.
void Context::release_textures() {
    if (render_interface_) {
        for (auto& [name, texture] : textures_) {
            if (texture.loaded)
                render_interface_->release_texture(texture.handle);
        }
        if (atlas_texture_)
            render_interface_->release_texture(atlas_texture_);
    }
    textures_.clear();
    atlas_texture_ = 0;
    atlas_version_ = 0;
    for (auto& document : documents_)
        document->set_layout_dirty();
}

void Context::set_render_interface(RenderInterface* render_interface) {
    release_textures();
    render_interface_ = render_interface;
}

void Context::release_texture(const std::string& source) {
    auto found = textures_.find(source);
    if (found == textures_.end())
        return;
    if (found->second.loaded && render_interface_)
        render_interface_->release_texture(found->second.handle);
    textures_.erase(found);
}

// Expects the element to be alive with its subtree intact. is_ancestor_of has to count the element
// itself, or removing the focused element directly would leave focus_ pointing at it.
void Context::on_element_removed(Element* element) {
    auto inside = [&](Element* candidate) { return candidate && element->is_ancestor_of(candidate); };
    if (inside(focus_)) {
        focus_->set_pseudo_class("focus", false);
        focus_ = nullptr;
        kept_in_view_ = nullptr;
    }
    if (inside(hover_))
        set_hover_chain(nullptr);
    if (inside(active_))
        active_ = nullptr;
    if (inside(drag_)) {
        drag_ = nullptr;
        dragging_ = false;
    }
}

// Returns false only for an element of another context or one styled to refuse focus. Null clears
// the focus.
bool Context::set_focus(Element* element) {
    if (element == focus_)
        return true;
    if (element && (element->context() != this || element->computed().focus == keyword::None))
        return false;
    Element* old = focus_;
    focus_ = element;
    if (old) {
        old->set_pseudo_class("focus", false);
        old->dispatch_event("blur", {}, false);
    }
    // focus_ was set before blur was sent, so a blur handler may have moved or cleared it; the
    // focus event then must not go to this element.
    if (focus_ == element && element) {
        element->set_pseudo_class("focus", true);
        element->dispatch_event("focus", {}, false);
    }
    return true;
}

namespace {

// A false result closes the whole subtree to tabbing, so hiding a parent or styling it to refuse
// focus also shuts out its children.
bool can_search(const Element& element) {
    return element.is_visible() && element.computed().focus != keyword::None && !element.is_text_node();
}

bool takes_tab_focus(const Element& element) {
    return can_search(element) && element.computed().tab_index == keyword::Auto;
}

// Returns the element before its descendants in both directions; `forward` only decides from which
// end the children are searched.
Element* search_subtree(Element& element, bool forward) {
    if (!can_search(element))
        return nullptr;
    if (takes_tab_focus(element))
        return &element;
    size_t count = element.child_count(true);
    for (size_t i = 0; i < count; ++i) {
        Element* child = element.child(forward ? i : count - 1 - i);
        if (Element* found = search_subtree(*child, forward))
            return found;
    }
    return nullptr;
}

} // namespace

// Searches outward: the descendants when going forward, then the siblings beyond each ancestor in
// turn, then the document itself. Last it searches the document from its first child, or its last
// when going backward, which makes tabbing wrap and can return `from` again.
Element* Context::next_tab_element(Element* from, bool forward) const {
    if (!from)
        return nullptr;
    Document* document = from->owner_document();
    if (forward) {
        for (size_t i = 0; i < from->child_count(true); ++i) {
            if (Element* found = search_subtree(*from->child(i), true))
                return found;
        }
    }
    if (from != document) {
        for (Element* child = from; child->parent(); child = child->parent()) {
            Element* parent = child->parent();
            size_t count = parent->child_count(true);
            size_t position = 0;
            while (position < count && parent->child(position) != child)
                ++position;
            for (size_t step = 1; step < count; ++step) {
                // Signed, so that going back past the first child gives -1 and ends the loop: from
                // position 1, step 1 tries index 0 and step 2 stops.
                ptrdiff_t index = forward ? static_cast<ptrdiff_t>(position + step)
                                          : static_cast<ptrdiff_t>(position) - static_cast<ptrdiff_t>(step);
                if (index < 0 || index >= static_cast<ptrdiff_t>(count))
                    break;
                if (Element* found = search_subtree(*parent->child(static_cast<size_t>(index)), forward))
                    return found;
            }
        }
        if (document && takes_tab_focus(*document))
            return document;
    }
    if (!document)
        return nullptr;
    size_t count = document->child_count(true);
    for (size_t i = 0; i < count; ++i) {
        if (Element* found = search_subtree(*document->child(forward ? i : count - 1 - i), forward))
            return found;
    }
    return nullptr;
}

} // namespace doc
