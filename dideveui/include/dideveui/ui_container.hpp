// Layout widgets: a flex box, the frame of a settings page (header bar, a
// body of two columns, footer bar) and a box that scrolls along one axis.
#pragma once

#include <dideveui/ui_element.hpp>

namespace dideveui {

// A settings page is composed by nesting: ConfigPage keeps a header, a body and a footer, and each
// of these exposes a left and a right element for the caller to fill. The bars are requested
// through add_header and add_footer, while the body has only a getter. Container and
// ScrollContainer stand alone and keep no pointers to their content.
enum class ScrollDirection : uint32_t { Horizontal = 0, Vertical = 1 };

class Container : public Element {
public:
    Container(ResourceId id, Element* parent, FlexDirection direction, JustifyContent justify,
              uint32_t events_enabled = 0);
    std::string_view get_type_name() override { return "Container"; }
};

class ConfigHeaderFooter : public Element {
public:
    // One class serves both bars; header tells them apart, true for the top bar and false for the
    // footer.
    ConfigHeaderFooter(ResourceId id, Element* parent, bool header);
    void hide();
    void show();
    Container* get_left() const { return left; }
    Container* get_right() const { return right; }
    std::string_view get_type_name() override { return "ConfigHeaderFooter"; }

protected:
    Container* left = nullptr;
    Container* right = nullptr;
};

class ConfigBody : public Element {
public:
    ConfigBody(ResourceId id, Element* parent);
    Element* get_left() const { return left; }
    Element* get_right() const { return right; }
    std::string_view get_type_name() override { return "ConfigBody"; }

protected:
    Element* left = nullptr;
    Element* right = nullptr;
};

class ConfigPage : public Element {
public:
    ConfigPage(ResourceId id, Element* parent, uint32_t events_enabled);
    ConfigHeaderFooter* add_header();
    ConfigHeaderFooter* add_footer();
    void hide_header();
    void hide_footer();
    ConfigBody* get_body() const { return body; }
    std::string_view get_type_name() override { return "ConfigPage"; }

protected:
    // Plain pointers that own nothing: elements made with create_element belong to their context,
    // so destroying one there leaves its pointer here dangling.
    ConfigHeaderFooter* header = nullptr;
    ConfigBody* body = nullptr;
    ConfigHeaderFooter* footer = nullptr;
};

class ScrollContainer : public Element {
public:
    ScrollContainer(ResourceId id, Element* parent, ScrollDirection direction);
    std::string_view get_type_name() override { return "ScrollContainer"; }
};

} // namespace dideveui
