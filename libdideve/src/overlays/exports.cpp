#include "overlay_state.hpp"

#include <unordered_map>
#include <vector>

namespace {

using namespace dideve::overlays;

// Filled on the UI thread before the game starts, only read afterwards.
std::unordered_map<std::string, dideve_func_t*> base_exports;
std::unordered_map<std::string, dideve_ext_func_t*> ext_base_exports;
std::unordered_map<std::string, size_t> base_events;

template <typename Function>
Function* find_export(const std::unordered_map<std::string, Function*>& exports, const std::string& name) {
    const auto found = exports.find(name);
    return found == exports.end() ? nullptr : found->second;
}

} // namespace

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

void dideve::overlays::register_base_exports(const FunctionExport* exports) {
    std::unordered_map<uint32_t, dideve_func_t*> patch_functions;
    for (const SectionTableEntry& patch : std::span(overlay_state.patch_sections, overlay_state.num_patch_sections)) {
        for (const FuncEntry& func : std::span(patch.funcs, patch.num_funcs)) {
            patch_functions[patch.ram_addr + func.offset] = func.func;
        }
    }
    for (const FunctionExport* entry = exports; entry->name != nullptr; ++entry) {
        const auto found = patch_functions.find(entry->ram_addr);
        register_base_export(entry->name, found == patch_functions.end() ? nullptr : found->second);
    }
}

void dideve::overlays::register_base_events(const char* const* event_names) {
    for (size_t i = 0; event_names[i] != nullptr; ++i) {
        base_events.emplace(event_names[i], i);
    }
}

ptrdiff_t dideve::overlays::get_base_event_index(const std::string& name) {
    const auto found = base_events.find(name);
    return found == base_events.end() ? -1 : static_cast<ptrdiff_t>(found->second);
}

size_t dideve::overlays::num_base_events() { return base_events.size(); }
