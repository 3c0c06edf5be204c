/*
 * Holds one parser for the whole program in a function-local static, created on first use.
 */
#include "document/color_parser_override.hpp"

#include "color_parser_override_internal.hpp"

#include <utility>

namespace doc {

ColorParser& color_parser_override() {
    static ColorParser parser;
    return parser;
}

void set_color_parser(ColorParser parser) { color_parser_override() = std::move(parser); }

} // namespace doc
