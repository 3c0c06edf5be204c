#include "builtin_elements.hpp"

namespace doc {

std::unique_ptr<Element> create_builtin_element(std::string_view)
{
    return nullptr;
}

} // namespace doc
