/*
 * Turns the raw words of a mod's call into strings, elements and styles, and ends the process when
 * an element is required and something else is given. The checks build on each other:
 * element_target_in_context tests for an open context, element_target then turns away -1, and
 * existing_element resolves the root or an ordinary id. The special ids are compared before a
 * ResourceId is made.
 */
#include "ui_api_args.hpp"

#include "context_registry.hpp"

#include <dideveui/ui_state.hpp>

#include <divederirid/error_handling.hpp>

namespace dideveui {

// An address that points straight at a zero byte gives an empty string.
std::string decode_string(uint8_t* rdram, uint32_t address) {
    std::string text;
    for (uint32_t at = address;; at++) {
        const char c = static_cast<char>(dideve::memory::byte(rdram, at));
        if (c == '\0')
            return text;
        text.push_back(c);
    }
}

namespace api {

void mod_error(const char* message, const char* function) {
    // The message has to come first, since quick_exit does not return. __LINE__ is this line for
    // every caller, so only `function` tells the exports apart.
    message_box(message);
    divederirid::error_handling::quick_exit("dideveui/src/api/ui_api", __LINE__, function, 1);
}

Element* creation_parent(ContextId context, uint32_t parent) {
    if (parent == no_resource)
        return nullptr;
    // This is the root of the context passed in, which need not be the open one.
    if (parent == root_resource)
        return context.get_root_element();
    // A style is no element: taking it for one would build on memory that
    // is not an element's.
    Style* resource = *ResourceId{parent};
    if (!resource->is_element())
        mod_error("Fatal error in mod - attempted to create an element under a non-element parent", "creation_parent");
    return static_cast<Element*>(resource);
}

Element* existing_element(uint32_t id, const char* message, const char* function) {
    if (id == root_resource)
        return get_current_context().get_root_element();
    Style* resource = *ResourceId{id};
    if (!resource->is_element())
        mod_error(message, function);
    return static_cast<Element*>(resource);
}

Element* element_target(uint32_t id, const char* message, const char* function) {
    if (id == no_resource)
        mod_error(message, function);
    return existing_element(id, message, function);
}

Element* element_target_in_context(uint32_t id, const char* no_context_message, const char* message,
                                   const char* function) {
    // Tested first because both the root and ordinary ids are resolved through the open context.
    if (opened_context_on_thread() == ContextId{})
        mod_error(no_context_message, function);
    return element_target(id, message, function);
}

Style* style_target(uint32_t id) {
    if (id == no_resource)
        return nullptr;
    if (id == root_resource)
        return get_current_context().get_root_element();
    return *ResourceId{id};
}

} // namespace api
} // namespace dideveui
