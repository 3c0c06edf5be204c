// Reading the renderer's files: numbers into integer fields without leaving
// the integer range, and the JSON library's type error for values of the
// wrong kind.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace Lantern {

[[noreturn]] void throwWrongKind(const nlohmann::json& value, const char* expected);

// Any number; a fraction is cut toward zero and saturates at the range's
// ends, an integer keeps its low 32 bits. Booleans count as 1 and 0 when
// allowed; anything else raises the type error.
int32_t jsonToInt32(const nlohmann::json& value, bool booleans);
// The same for unsigned fields: negative fractions give 0, integers keep
// their low bits, booleans count as 1 and 0.
uint64_t jsonToUInt64(const nlohmann::json& value);
// The member of an object read as above, or the fallback when it is missing.
int32_t jsonInt32Member(const nlohmann::json& object, const char* key, int32_t fallback);
uint64_t jsonUInt64Member(const nlohmann::json& object, const char* key, uint64_t fallback);

} // namespace Lantern
