// The controller page and the logo it shows, built into the program.
#pragma once

#include <cstddef>
#include <string>

namespace quarn::phone {

// The page with its placeholders filled: the version, the label table and
// the logo element.
std::string controller_page();

extern const unsigned char wide_logo_bytes[];
extern const size_t wide_logo_bytes_size;

} // namespace quarn::phone
