#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace doc {

std::string_view trim(std::string_view text);
std::string to_lower(std::string_view text);
bool equals_ignore_case(std::string_view a, std::string_view b);
// Splits on white space outside parentheses.
std::vector<std::string_view> split_values(std::string_view text);
std::vector<std::string_view> split(std::string_view text, char separator);
// Appends the UTF-8 form of a code point; invalid ones become U+FFFD.
void append_utf8(std::string& out, uint32_t code_point);
// Decodes the code point at `position` and advances past it; malformed bytes
// decode as U+FFFD one byte at a time.
uint32_t next_code_point(std::string_view text, size_t& position);

} // namespace doc
