#pragma once

#include "document/element.hpp"

namespace doc {

class TextNode;

// <img src="...">: the source reaches the render interface's texture loader
// unchanged; the image's size is its intrinsic size.
class ImageElement : public Element {
public:
    ImageElement() : Element("img") {}
    std::optional<Vector2f> intrinsic_size() override;
    void paint_content(Painter& painter) override;
};

// <svg src="icon.svg">: a vector image from a file, rasterised at the size
// of its content box and tinted with "image-color". Its intrinsic size is
// the file's own, so a width alone keeps the aspect ratio.
class SvgElement : public Element {
public:
    SvgElement() : Element("svg") {}
    std::optional<Vector2f> intrinsic_size() override;
    void paint_content(Painter& painter) override;

private:
    // The file is read for its size once per source.
    std::string measured_source_;
    Vector2f measured_size_;
};

// <input type="text|password|radio|checkbox"> and <textarea>. The type is
// also set as a class so that style sheets can write "input.radio". Text
// controls edit their "value" attribute at a caret and send "change" after
// every edit; radio buttons and checkboxes keep a "checked" attribute, mirror
// it as the ":checked" state, and send "change" when a click changes it.
class InputElement : public Element {
public:
    explicit InputElement(std::string_view tag);

    std::string type() const;
    bool is_text_control() const;
    bool is_checked() const { return has_attribute("checked"); }
    // Byte offset of the caret in the value.
    size_t caret() const { return caret_; }
    void set_caret(size_t position);

    std::string value() const override;
    void set_value(std::string_view value) override;
    void process_default_action(Event& event) override;
    std::optional<Vector2f> intrinsic_size() override;
    void paint_content(Painter& painter) override;

protected:
    void on_attribute_change(std::string_view name) override;

private:
    void edit(std::string new_value, size_t new_caret);
    void set_checked_by_user();
    std::string shown_text() const;

    size_t caret_ = 0;
    float text_scroll_ = 0;
    std::string type_class_;
};

// <select> with <option value="..."> children. The options live in the
// generated "selectbox" list, the chosen option's text in "selectvalue",
// beside a "selectarrow"; the list is open while "selectvalue" has the
// ":checked" state. A choice by the user sets the select's "value"
// attribute and sends "change"; set_value() chooses without an event.
class SelectElement : public Element {
public:
    SelectElement();

    int selection() const { return selection_; }
    size_t option_count() const;
    Element* option(size_t index) const;
    void set_selection(int index);
    bool is_open() const;
    void set_open(bool open);

    std::string value() const override;
    void set_value(std::string_view value) override;
    void process_default_action(Event& event) override;
    void on_update() override;

protected:
    void on_child_add(Element* child) override;

private:
    void choose(int index, bool notify);
    Element* value_part_;
    Element* arrow_part_;
    Element* box_part_;
    TextNode* value_text_;
    int selection_ = -1;
};

} // namespace doc
