#include "document/document.hpp"

#include "document/context.hpp"

namespace doc {

Document::Document(Context* context, std::string_view tag) : Element(tag), context_(context) {}

void Document::set_style_sheet(std::shared_ptr<const StyleSheet> sheet) {
    style_sheet_ = std::move(sheet);
    set_style_dirty();
}

void Document::show() {
    shown_ = true;
    set_layout_dirty();
}

void Document::hide() {
    shown_ = false;
    // The focused element hears its blur, so that it drops its focused look
    // before it is shown again beside another focused element.
    if (context_ && context_->focus_element() && is_ancestor_of(context_->focus_element()))
        context_->set_focus(nullptr);
    if (context_)
        context_->on_element_removed(this);
}

void Document::pull_to_front() {
    if (context_)
        context_->pull_to_front(this);
}

void Document::push_to_back() {
    if (context_)
        context_->push_to_back(this);
}

void Document::close() {
    if (context_)
        context_->unload_document(this);
}

} // namespace doc
