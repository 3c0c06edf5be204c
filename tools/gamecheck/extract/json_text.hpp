// The facts a parse yields are written as JSON for the check's driver: rows
// of strings and numbers, built as text with the strings escaped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gamecheck {

// A JSON array being written: each value appends itself with a comma
// before it but the first.
class JsonRow {
public:
    JsonRow& text(std::string_view value);
    JsonRow& number(int64_t value);
    JsonRow& maybe_number(std::optional<int64_t> value);
    // A value already written as JSON (a nested row).
    JsonRow& raw(std::string_view json);
    std::string done() const { return body_ + "]"; }

private:
    void separate();
    std::string body_ = "[";
    bool first_ = true;
};

std::string quoted(std::string_view value);

} // namespace gamecheck
