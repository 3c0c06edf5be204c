#pragma once

#include "document/element.hpp"
#include "document/font_engine.hpp"

namespace doc {

// One placed piece of a text node: a run on one line.
struct TextFragment {
    Vector2f origin; // left end of the baseline, relative to the parent's border box
    float width = 0;
    FontHandle font = 0;
    ShapedText shaped;
};

// A run of character data between tags. Styled by its parent; never the
// target of pointer events.
class TextNode : public Element {
public:
    explicit TextNode(std::string text) : Element("#text"), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    bool is_text_node() const override { return true; }

    std::vector<TextFragment>& fragments() { return fragments_; }
    const std::vector<TextFragment>& fragments() const { return fragments_; }

private:
    std::string text_;
    std::vector<TextFragment> fragments_;
};

} // namespace doc
