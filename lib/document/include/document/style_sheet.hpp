#pragma once

#include "document/property.hpp"

#include <memory>
#include <string>
#include <vector>

namespace doc {

class Element;

struct AttributeCondition {
    std::string name;
    // Without a value the attribute only has to be present.
    std::optional<std::string> value;
};

struct CompoundSelector {
    std::string tag; // empty or "*" match any element
    std::string id;
    std::vector<std::string> classes;
    std::vector<AttributeCondition> attributes;
    std::vector<std::string> pseudo_classes;
    // ":before" or ":after": such rules style generated content, which this
    // engine does not create, so they never match an element.
    bool pseudo_element = false;
};

struct Selector {
    enum class Combinator { Descendant, Child };
    // Rightmost compound last; combinators[i] joins compounds[i] and compounds[i + 1].
    std::vector<CompoundSelector> compounds;
    std::vector<Combinator> combinators;
    int specificity = 0;

    bool matches(const Element& element) const;
};

struct StyleRule {
    Selector selector;
    PropertyDictionary properties;
    int order = 0;
};

class StyleSheet {
public:
    // Never fails: rules or declarations that cannot be read are skipped with
    // a warning naming `source` and the line.
    static std::shared_ptr<StyleSheet> parse(std::string_view text, std::string_view source = "style sheet");

    // Appends the other sheet's rules after this one's, so that they win
    // between selectors of equal specificity.
    void merge(const StyleSheet& other);
    // A new sheet holding this sheet's rules followed by the other's.
    std::shared_ptr<StyleSheet> combined_with(const StyleSheet& other) const;

    const std::vector<StyleRule>& rules() const { return rules_; }

private:
    std::vector<StyleRule> rules_;
};

// Parses one selector ("#window[mouse-active] .item"); nullopt if malformed.
std::optional<Selector> parse_selector(std::string_view text);

} // namespace doc
