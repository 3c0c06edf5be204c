// Enumerations stored as texts in the renderer's files: each value is the
// index of its text in a table.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

namespace Lantern {

template <size_t N>
using JsonEnumTexts = std::array<const char*, N>;

// A value outside the table is written as the table's first text.
template <typename Enum, size_t N>
void enumToJson(nlohmann::json& j, Enum value, const JsonEnumTexts<N>& texts) {
    const auto index = static_cast<std::make_unsigned_t<std::underlying_type_t<Enum>>>(value);
    j = texts[index < N ? index : 0];
}

// Anything but one of the table's texts, exactly, reads as the first value.
template <typename Enum, size_t N>
void enumFromJson(const nlohmann::json& j, Enum& value, const JsonEnumTexts<N>& texts) {
    value = Enum(0);
    if (!j.is_string()) {
        return;
    }
    const std::string& text = j.get_ref<const std::string&>();
    for (size_t i = 0; i < N; i++) {
        if (text == texts[i]) {
            value = Enum(i);
            return;
        }
    }
}

} // namespace Lantern
