#pragma once

#include "document/element.hpp"
#include "document/style_sheet.hpp"

namespace doc {

// The root of one document: a "body" element that owns its style sheet and
// belongs to one context.
class Document : public Element {
public:
    explicit Document(Context* context, std::string_view tag = "body");

    Context* owning_context() const { return context_; }

    void set_style_sheet(std::shared_ptr<const StyleSheet> sheet);
    const std::shared_ptr<const StyleSheet>& style_sheet() const { return style_sheet_; }

    void show();
    void hide();
    bool is_shown() const { return shown_; }
    void pull_to_front();
    void push_to_back();
    void close();

    bool style_dirty() const { return style_dirty_; }
    bool layout_dirty() const { return layout_dirty_; }
    void set_style_dirty() { style_dirty_ = layout_dirty_ = true; }
    void set_layout_dirty() { layout_dirty_ = true; }
    // Drawn otherwise with the same styles and boxes: scrolled.
    bool paint_dirty() const { return paint_dirty_; }
    void set_paint_dirty() { paint_dirty_ = true; }
    void clear_dirty() { style_dirty_ = layout_dirty_ = paint_dirty_ = false; }

private:
    Context* context_;
    std::shared_ptr<const StyleSheet> style_sheet_;
    bool shown_ = false;
    bool style_dirty_ = true;
    bool layout_dirty_ = true;
    bool paint_dirty_ = true;
};

} // namespace doc
