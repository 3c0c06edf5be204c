#pragma once

#include "document/element.hpp"

#include <memory>

namespace doc {

// Images and form controls; null for tags without a class of their own.
std::unique_ptr<Element> create_builtin_element(std::string_view tag);

} // namespace doc
