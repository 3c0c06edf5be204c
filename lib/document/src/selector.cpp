/*
 * Parses selector text into compounds joined by combinators, and tests elements against the
 * result. parse_selector cuts the text at spaces and '>' and hands each piece to parse_compound,
 * which also adds to the shared specificity. Matching runs the other way: Selector::matches starts
 * with the last compound on the element itself, and matches_from climbs the ancestors for the
 * compounds to its left. Text that cannot be read gives nullopt for the whole selector.
 */
#include "document/element.hpp"
#include "document/style_sheet.hpp"

#include "text_util.hpp"

#include <cctype>

namespace doc {

namespace {

bool is_name_char(char c) {
    // Bytes from 0x80 up are accepted so that UTF-8 names pass. The casts matter because isalnum
    // is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// Adds to `specificity` rather than setting it, so the compounds of one selector sum up. A tag
// counts 1, a class, pseudo-class or attribute 1000 and an id 1000000, while '*' adds nothing:
// "input.text" gives 1 + 1000 = 1001.
std::optional<CompoundSelector> parse_compound(std::string_view text, int& specificity) {
    CompoundSelector compound;
    size_t i = 0;
    auto read_name = [&] {
        size_t start = i;
        while (i < text.size() && is_name_char(text[i]))
            ++i;
        return std::string(text.substr(start, i - start));
    };
    if (i < text.size() && text[i] == '*') {
        compound.tag.assign(1, '*');
        ++i;
    } else if (i < text.size() && is_name_char(text[i])) {
        compound.tag = to_lower(read_name());
        specificity += 1;
    }
    while (i < text.size()) {
        char c = text[i++];
        if (c == '#') {
            compound.id = read_name();
            if (compound.id.empty())
                return std::nullopt;
            specificity += 1000000;
        } else if (c == '.') {
            std::string name = read_name();
            if (name.empty())
                return std::nullopt;
            compound.classes.push_back(std::move(name));
            specificity += 1000;
        } else if (c == ':') {
            if (i < text.size() && text[i] == ':')
                ++i;
            std::string name = to_lower(read_name());
            if (name.empty())
                return std::nullopt;
            // One colon or two are both accepted. The flag makes matches_compound refuse every
            // element; without it, "p:before" would style the p itself.
            if (name == "before" || name == "after")
                compound.pseudo_element = true;
            else
                compound.pseudo_classes.push_back(std::move(name));
            specificity += 1000;
        } else if (c == '[') {
            size_t close = text.find(']', i);
            if (close == std::string_view::npos)
                return std::nullopt;
            std::string_view inside = trim(text.substr(i, close - i));
            i = close + 1;
            AttributeCondition condition;
            size_t equals = inside.find('=');
            // Without '=', `equals` is npos and substr takes the whole text as the name. The value
            // then stays unset, which matches any element that has the attribute.
            condition.name = std::string(trim(inside.substr(0, equals)));
            if (condition.name.empty())
                return std::nullopt;
            if (equals != std::string_view::npos) {
                std::string_view value = trim(inside.substr(equals + 1));
                // The size check keeps a lone quote from counting as both ends. [type="text"]
                // gives the name type and the value text.
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                    value.back() == value.front())
                    value = value.substr(1, value.size() - 2);
                condition.value = std::string(value);
            }
            compound.attributes.push_back(std::move(condition));
            specificity += 1000;
        } else {
            // Anything else fails the compound, such as the '(' in ":nth-child(2)".
            return std::nullopt;
        }
    }
    return compound;
}

bool matches_compound(const CompoundSelector& compound, const Element& element) {
    if (compound.pseudo_element || element.is_text_node())
        return false;
    if (!compound.tag.empty() && compound.tag != "*" && compound.tag != element.tag())
        return false;
    if (!compound.id.empty() && compound.id != element.id())
        return false;
    for (const auto& name : compound.classes) {
        if (!element.is_class_set(name))
            return false;
    }
    for (const auto& condition : compound.attributes) {
        const std::string* value = element.attribute(condition.name);
        if (!value || (condition.value && *condition.value != *value))
            return false;
    }
    for (const auto& name : compound.pseudo_classes) {
        // A disabled control matches ":disabled" through its attribute.
        if (name == "disabled" ? !element.has_attribute("disabled") : !element.is_pseudo_class_set(name))
            return false;
    }
    return true;
}

// Here combinators[index - 1] joins compounds index - 1 and index. A descendant step tries each
// ancestor in turn, because the nearest match may fail further left: for "div > p span", a p whose
// parent is no div is passed over and the search goes on upwards. A child step gives up after the
// direct parent.
bool matches_from(const Selector& selector, size_t index, const Element& element) {
    if (!matches_compound(selector.compounds[index], element))
        return false;
    if (index == 0)
        return true;
    Selector::Combinator combinator = selector.combinators[index - 1];
    for (const Element* ancestor = element.parent(); ancestor; ancestor = ancestor->parent()) {
        if (matches_from(selector, index - 1, *ancestor))
            return true;
        if (combinator == Selector::Combinator::Child)
            return false;
    }
    return false;
}

} // namespace

bool Selector::matches(const Element& element) const {
    return !compounds.empty() && matches_from(*this, compounds.size() - 1, element);
}

std::optional<Selector> parse_selector(std::string_view text) {
    Selector selector;
    text = trim(text);
    size_t i = 0;
    bool pending_child = false;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i < text.size() && text[i] == '>') {
            // Refuses a '>' at the start or two in a row; one left at the end is caught after the
            // loop.
            if (pending_child || selector.compounds.empty())
                return std::nullopt;
            pending_child = true;
            ++i;
            continue;
        }
        size_t start = i;
        // Inside brackets, spaces and '>' belong to the compound, so [title="a > b"] stays in one
        // piece.
        int bracket = 0;
        while (i < text.size() &&
               (bracket > 0 || (!std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>'))) {
            if (text[i] == '[')
                ++bracket;
            if (text[i] == ']')
                --bracket;
            ++i;
        }
        if (start == i)
            break;
        auto compound = parse_compound(text.substr(start, i - start), selector.specificity);
        if (!compound)
            return std::nullopt;
        // Added only from the second compound on, which keeps combinators one shorter than
        // compounds, as matches_from expects.
        if (!selector.compounds.empty())
            selector.combinators.push_back(pending_child ? Selector::Combinator::Child
                                                         : Selector::Combinator::Descendant);
        pending_child = false;
        selector.compounds.push_back(std::move(*compound));
    }
    if (selector.compounds.empty() || pending_child)
        return std::nullopt;
    return selector;
}

} // namespace doc
