// Rules that disable or hide an option while another holds given values.
#pragma once

#include <dideve/config/config_value.hpp>

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dideve::config {

struct ConfigOptionDependency {
    std::unordered_map<size_t, std::unordered_set<size_t>> dependents_by_source;
    // One list per dependent: a later rule for the same dependent replaces
    // the values even when it names another source.
    std::unordered_map<size_t, std::vector<ConfigValueVariant>> values_by_dependent;

    void add_option_dependency(size_t dependent_index, size_t source_index,
                               const std::vector<ConfigValueVariant>& values);
    std::unordered_map<size_t, bool> check_option_dependencies(size_t source_index,
                                                               const ConfigValueVariant& value) const;
};

} // namespace dideve::config
