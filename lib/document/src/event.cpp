/*
 * Reads event parameters by name, converting between int and float and giving the fallback for a
 * missing or unsuitable value.
 */
#include "document/event.hpp"

namespace doc {

int Event::parameter_int(std::string_view name, int fallback) const {
    auto found = parameters_.find(name);
    if (found == parameters_.end())
        return fallback;
    if (const int* value = std::get_if<int>(&found->second))
        return *value;
    // The cast cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (const float* value = std::get_if<float>(&found->second))
        return static_cast<int>(*value);
    return fallback;
}

float Event::parameter_float(std::string_view name, float fallback) const {
    auto found = parameters_.find(name);
    if (found == parameters_.end())
        return fallback;
    if (const float* value = std::get_if<float>(&found->second))
        return *value;
    if (const int* value = std::get_if<int>(&found->second))
        return static_cast<float>(*value);
    return fallback;
}

// Numbers are not turned into text; a parameter that is not a string gives an empty result, just
// like a missing one.
std::string Event::parameter_string(std::string_view name) const {
    auto found = parameters_.find(name);
    if (found == parameters_.end())
        return {};
    if (const std::string* value = std::get_if<std::string>(&found->second))
        return *value;
    return {};
}

} // namespace doc
