/*
 * Turns a tag into an element by trying a registered instancer, then the built-in elements, then a
 * plain Element.
 */
#include "document/element_factory.hpp"

#include "builtin_elements.hpp"

#include <mutex>
#include <unordered_map>

namespace doc {

namespace {

std::mutex registry_mutex;

std::unordered_map<std::string, ElementInstancer>& registry() {
    static std::unordered_map<std::string, ElementInstancer> instancers;
    return instancers;
}

} // namespace

void register_element_instancer(std::string_view tag, ElementInstancer instancer) {
    std::lock_guard lock(registry_mutex);
    // A later registration for the same tag replaces the earlier one.
    registry()[std::string(tag)] = std::move(instancer);
}

std::unique_ptr<Element> create_element(std::string_view tag) {
    {
        // Held while the instancer runs, so an instancer must not create or register elements
        // itself. One that returns null passes the tag on.
        std::lock_guard lock(registry_mutex);
        auto found = registry().find(std::string(tag));
        if (found != registry().end()) {
            if (auto element = found->second(tag))
                return element;
        }
    }
    if (auto element = create_builtin_element(tag))
        return element;
    return std::make_unique<Element>(tag);
}

} // namespace doc
