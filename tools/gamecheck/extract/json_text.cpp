/*
 * Builds JSON text by appending: each JsonRow method first lets separate put the comma, then adds
 * its value, and strings go through quoted.
 */
#include "json_text.hpp"

#include <cstdio>

namespace gamecheck {

std::string quoted(std::string_view value) {
    std::string out = "\"";
    for (const char c : value) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

void JsonRow::separate() {
    if (!first_)
        body_ += ",";
    first_ = false;
}

JsonRow& JsonRow::text(std::string_view value) {
    separate();
    body_ += quoted(value);
    return *this;
}

JsonRow& JsonRow::number(int64_t value) {
    separate();
    body_ += std::to_string(value);
    return *this;
}

// An absent value is written as null so that the values after it keep their positions in the row.
JsonRow& JsonRow::maybe_number(std::optional<int64_t> value) {
    if (value)
        return number(*value);
    separate();
    body_ += "null";
    return *this;
}

JsonRow& JsonRow::raw(std::string_view json) {
    separate();
    body_ += json;
    return *this;
}

} // namespace gamecheck
