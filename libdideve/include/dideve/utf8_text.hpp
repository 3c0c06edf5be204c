// Text kept in stored JSON must be UTF-8: the JSON writer refuses anything
// else, which would make the whole file unsavable.
#pragma once

#include <string>
#include <string_view>

namespace dideve {

// `text` with every malformed sequence (a stray byte, a cut-off or overlong
// sequence, a surrogate, a code point beyond U+10FFFF) replaced by U+FFFD.
std::string with_valid_utf8(std::string_view text);

} // namespace dideve
