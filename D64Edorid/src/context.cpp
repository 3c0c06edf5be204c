/*
 * Fills the tables of a Context and decides which function a jal target means. Dependencies,
 * imports, events and event symbols are named by their position in a vector, with maps from name
 * to position beside them, so each index is taken before its push. A dependency has to be added
 * before its imports or events, since their per-dependency maps are sized then.
 */
#include <D64Edorid/context.hpp>

namespace D64Edorid {

bool Context::add_dependency(const std::string& name) {
    if (dependencies_by_name.contains(name)) {
        return false;
    }
    dependencies_by_name.emplace(name, dependencies.size());
    dependencies.push_back(name);
    // Both tables stay as long as dependencies, so one index serves all three.
    dependency_events_by_name.resize(dependencies.size());
    dependency_imports_by_name.resize(dependencies.size());
    return true;
}

// The index is not checked here: the caller passes one below dependencies.size(). Adding a name
// again appends a second symbol and points the map at it.
void Context::add_import_symbol(const std::string& name, std::size_t dependency_index) {
    dependency_imports_by_name[dependency_index][name] = import_symbols.size();
    ImportSymbol symbol;
    symbol.name = name;
    symbol.section_index = SectionImport;
    symbol.section_offset = 0;
    symbol.is_function = true;
    symbol.dependency_index = dependency_index;
    import_symbols.push_back(std::move(symbol));
}

// A repeated name yields the index of its first event; false leaves event_index untouched.
bool Context::add_dependency_event(const std::string& name, std::size_t dependency_index, std::size_t& event_index) {
    if (dependency_index >= dependencies.size()) {
        return false;
    }
    auto& events = dependency_events_by_name[dependency_index];
    if (const auto found = events.find(name); found != events.end()) {
        event_index = found->second;
        return true;
    }
    event_index = dependency_events.size();
    dependency_events.push_back({dependency_index, name});
    events.emplace(name, event_index);
    return true;
}

bool Context::add_callback(std::size_t dependency_event_index, std::size_t function_index) {
    callbacks.push_back({function_index, dependency_event_index});
    return true;
}

void Context::add_event_symbol(const std::string& name) {
    reference_symbols_by_name[name] = {SectionEvent, event_symbols.size()};
    EventSymbol symbol;
    symbol.name = name;
    symbol.section_index = SectionEvent;
    symbol.section_offset = 0;
    symbol.is_function = true;
    event_symbols.push_back(std::move(symbol));
}

JalResolutionResult resolve_jal(const Context& context, uint16_t current_section_index, uint32_t target_vram,
                                std::size_t& function_index) {
    if (context.lookup_all_calls) {
        return JalResolutionResult::Ambiguous;
    }
    const Section& section = context.sections[current_section_index];
    // Summed in 64 bits: a section at 0xFFFFF000 of size 0x1000 ends at 0x100000000, which would
    // wrap to 0 in 32 bits.
    const bool in_current_section = target_vram >= section.ram_addr &&
                                    static_cast<uint64_t>(target_vram) < uint64_t{section.ram_addr} + section.size;

    // Kept per thread and only cleared, so that resolving allocates nothing
    // once the vector has grown.
    thread_local std::vector<std::size_t> candidates;
    candidates.clear();
    bool exact_match = false;

    if (const auto found = context.functions_by_vram.find(target_vram); found != context.functions_by_vram.end()) {
        for (const std::size_t index : found->second) {
            const Function& function = context.functions[index];
            if (function.words.empty() && (function.vram >> 24) != 0x8F) {
                continue;
            }
            // A function of the calling section outranks the others, so it replaces the candidates
            // gathered so far.
            if (function.section_index == current_section_index) {
                candidates.assign(1, index);
                exact_match = true;
                break;
            }
            if (context.sections[function.section_index].relocatable) {
                continue;
            }
            candidates.push_back(index);
        }
    }

    // Inside the calling section, functions of other sections at the same address don't count:
    // without an exact match the caller is told to create a static function, and function_index
    // stays unset.
    if (in_current_section) {
        if (exact_match) {
            function_index = candidates.front();
            return JalResolutionResult::Match;
        }
        return JalResolutionResult::CreateStatic;
    }
    if (candidates.empty()) {
        return JalResolutionResult::NoMatch;
    }
    if (candidates.size() == 1) {
        function_index = candidates.front();
        return JalResolutionResult::Match;
    }
    // Two or more fixed sections have a function at this address, and nothing here tells which is
    // meant.
    return JalResolutionResult::Ambiguous;
}

} // namespace D64Edorid
