/*
 * Reads typed values out of JSON through one lookup, `member`, which turns a non-object or a
 * missing key into null so that the typed readers can give their fallback. Both integer readers
 * convert through to_integer; they differ only on a member that isn't a number, where
 * strict_integer raises an error and integer falls back.
 */
#include "json_fields.hpp"

#include <dideve/json_file.hpp>
#include <dideve/json_read.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace quarn::json_fields {

// The callers bound the text they read; the depth is what no file of theirs
// needs more of.
nlohmann::json parse(std::string_view text) {
    nlohmann::json value;
    std::string error;
    if (!dideve::parse_json_within(text, {text.size(), dideve::max_json_depth}, value, error))
        throw std::runtime_error(error);
    return value;
}

nlohmann::json parse_or_null(std::string_view text) {
    try {
        return parse(text);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The pointer leads into `object`, so it holds only while that object lives and isn't changed. A
// member whose value is JSON null is still found, so strict_integer refuses it while integer gives
// the fallback.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const nlohmann::json* object_member(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = member(object, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

std::string text(const nlohmann::json& object, std::string_view key, const std::string& fallback) {
    const nlohmann::json* value = member(object, key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : fallback;
}

bool flag(const nlohmann::json& object, std::string_view key, bool fallback) {
    const nlohmann::json* value = member(object, key);
    return value != nullptr && value->is_boolean() ? value->get<bool>() : fallback;
}

bool to_integer(const nlohmann::json& value, int64_t& out) {
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    // Unsigned comes first because is_number_integer is true for unsigned values too, and
    // 18446744073709551615 read as signed would give -1 instead of the largest int64_t.
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        out = number > static_cast<uint64_t>(most) ? most : static_cast<int64_t>(number);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    if (value.is_number_float()) {
        // 2^63 is the first value past the range; JSON has no NaN.
        const double number = std::trunc(value.get<double>());
        constexpr double limit = 9223372036854775808.0;
        // Held at the ends because converting a double beyond the range to int64_t is undefined:
        // 1e19 gives the largest value, while -2.7 was cut to -2 above. -2^63 itself still fits,
        // hence the plain "<".
        out = number >= limit ? most : number < -limit ? least : static_cast<int64_t>(number);
        return true;
    }
    return false;
}

int64_t strict_integer(const nlohmann::json& object, std::string_view key, int64_t fallback) {
    const nlohmann::json* value = member(object, key);
    if (value == nullptr)
        return fallback;
    int64_t number = 0;
    if (!to_integer(*value, number))
        throw std::runtime_error("\"" + std::string(key) + "\" is " + value->type_name() + ", not a number");
    return number;
}

int64_t integer(const nlohmann::json& object, std::string_view key, int64_t fallback) {
    const nlohmann::json* value = member(object, key);
    int64_t number = 0;
    return value != nullptr && to_integer(*value, number) ? number : fallback;
}

} // namespace quarn::json_fields
