// The value of one configuration option.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace dideve::config {

// Alternatives in this order: no value, enumeration choice, number, text,
// switch. Values of different alternatives never compare equal, so a rule
// that lists the choice 1 does not hold for the number 1.0.
using ConfigValueVariant = std::variant<std::monostate, uint32_t, double, std::string, bool>;

} // namespace dideve::config
