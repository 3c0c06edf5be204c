// Text crosses into the system as UTF-16 and comes back as UTF-8.
#pragma once

#include <string>

namespace quarn {

std::wstring utf8_to_wide(const std::string& text);
std::string wide_to_utf8(const std::wstring& text);

} // namespace quarn
