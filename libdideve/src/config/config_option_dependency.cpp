/*
 * Stores which options depend on a source option and the values that make a rule hold, then
 * evaluates them for a given source value.
 */
#include <dideve/config/config_option_dependency.hpp>

#include <algorithm>

namespace dideve::config {

void ConfigOptionDependency::add_option_dependency(size_t dependent_index, size_t source_index,
                                                   const std::vector<ConfigValueVariant>& values) {
    dependents_by_source[source_index].insert(dependent_index);
    values_by_dependent[dependent_index] = values;
}

// Dependents whose rule does not hold are returned too, with false, so that the caller can clear a
// flag set earlier.
std::unordered_map<size_t, bool>
ConfigOptionDependency::check_option_dependencies(size_t source_index, const ConfigValueVariant& value) const {
    std::unordered_map<size_t, bool> results;
    const auto dependents = dependents_by_source.find(source_index);
    if (dependents == dependents_by_source.end()) {
        return results;
    }
    for (const size_t dependent : dependents->second) {
        const auto values = values_by_dependent.find(dependent);
        // Variants are equal only if they hold the same alternative: a uint32_t 1 does not match a
        // double 1.0.
        results[dependent] = values != values_by_dependent.end() &&
                             std::find(values->second.begin(), values->second.end(), value) != values->second.end();
    }
    return results;
}

} // namespace dideve::config
