// The declared options of one configuration, addressed by id or index.
#pragma once

#include <dideve/config/config_option.hpp>
#include <dideve/config/config_option_dependency.hpp>

#include <string>
#include <unordered_map>
#include <vector>

namespace dideve::config {

struct ConfigSchema {
    std::vector<ConfigOption> options;
    std::unordered_map<std::string, size_t> options_by_id;
    ConfigOptionDependency disable_dependencies;
    ConfigOptionDependency hidden_dependencies;
};

} // namespace dideve::config
