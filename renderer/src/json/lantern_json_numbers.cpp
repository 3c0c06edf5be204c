/*
 * Reads JSON numbers as fixed-width integers, accepting fractions and, where allowed, booleans,
 * and throws the library's own type error for other kinds. The member readers use their fallback
 * just for an absent key; a null or string member throws.
 */
#include "lantern/json/lantern_json_numbers.hpp"

#include "lantern/common/lantern_conversions.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace Lantern {

void throwWrongKind(const nlohmann::json& value, const char* expected) {
    throw nlohmann::json::type_error::create(
        302, std::string("type must be ") + expected + ", but is " + value.type_name(), &value);
}

int32_t jsonToInt32(const nlohmann::json& value, bool booleans) {
    if (value.is_number_float()) {
        return truncateToInt32(value.get<double>());
    }
    if (value.is_number_integer()) {
        // Keeps the low 32 bits, so 4294967295 becomes -1.
        return int32_t(value.get<int64_t>());
    }
    if (booleans && value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    throwWrongKind(value, "number");
}

uint64_t jsonToUInt64(const nlohmann::json& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // Written as a negated test so that NaN gives 0 along with zero and negatives.
        if (!(number > 0.0)) {
            return 0;
        }
        // The constant is 2^64; converting a double that large to uint64_t would be undefined.
        return number >= 18446744073709551616.0 ? UINT64_MAX : uint64_t(number);
    }
    if (value.is_number_integer()) {
        return value.get<uint64_t>();
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? 1 : 0;
    }
    throwWrongKind(value, "number");
}

int32_t jsonInt32Member(const nlohmann::json& object, const char* key, int32_t fallback) {
    const auto member = object.find(key);
    return member != object.end() ? jsonToInt32(*member, true) : fallback;
}

uint64_t jsonUInt64Member(const nlohmann::json& object, const char* key, uint64_t fallback) {
    const auto member = object.find(key);
    return member != object.end() ? jsonToUInt64(*member) : fallback;
}

} // namespace Lantern
