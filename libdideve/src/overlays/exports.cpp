/*
 * Keeps two name-to-function tables, one for plain exports and one for those that also take a mod
 * index, and answers lookups in them. A name is found only in the table it was registered in;
 * elsewhere the lookup gives null.
 */
#include "overlay_state.hpp"

#include <unordered_map>
#include <vector>

namespace {

using namespace dideve::overlays;

// Filled on the UI thread before the game starts, only read afterwards.
std::unordered_map<std::string, dideve_func_t*> base_exports;
std::unordered_map<std::string, dideve_ext_func_t*> ext_base_exports;

template <typename Function>
Function* find_export(const std::unordered_map<std::string, Function*>& exports, const std::string& name) {
    const auto found = exports.find(name);
    return found == exports.end() ? nullptr : found->second;
}

} // namespace

// The first registration of a name wins; emplace ignores later ones.
void dideve::overlays::register_base_export(const std::string& name, dideve_func_t* func) {
    base_exports.emplace(name, func);
}

void dideve::overlays::register_ext_base_export(const std::string& name, dideve_ext_func_t* func) {
    ext_base_exports.emplace(name, func);
}

dideve_func_t* dideve::overlays::get_base_export(const std::string& name) { return find_export(base_exports, name); }

dideve_ext_func_t* dideve::overlays::get_ext_base_export(const std::string& name) {
    return find_export(ext_base_exports, name);
}

// Agrees with num_base_events: with zero events, no name has an index.
ptrdiff_t dideve::overlays::get_base_event_index(const std::string&) { return -1; }

size_t dideve::overlays::num_base_events() { return 0; }
