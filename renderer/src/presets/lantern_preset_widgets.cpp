#include "lantern_preset_widgets.hpp"

#include <cstring>

namespace Lantern {

void copyName(char* field, size_t size, std::string_view name) {
    size_t length = name.size();
    if (length >= size) {
        length = size - 1;
        // Continuation bytes (10xxxxxx) belong to the character before
        // them: step back to the start of the character that was cut.
        while (length > 0 && (uint8_t(name[length]) & 0xC0) == 0x80) {
            length--;
        }
    }
    std::memcpy(field, name.data(), length);
    field[length] = '\0';
}

namespace {

template <typename Bits>
bool bitRow(const char* label, Bits& bits, Bits bit, bool& changed) {
    bool set = (bits & bit) != 0;
    if (ImGui::Checkbox("##Checkbox", &set)) {
        bits = set ? (bits | bit) : (bits & ~bit);
        changed = true;
    }
    ImGui::SameLine();
    if (set) {
        ImGui::TextUnformatted(label);
    } else {
        ImGui::TextDisabled("%s", label);
    }
    return set;
}

} // namespace

bool attributeRow(const char* label, uint64_t& bits, uint64_t bit, bool& changed) {
    return bitRow(label, bits, bit, changed);
}

bool attributeRow(const char* label, uint32_t& bits, uint32_t bit, bool& changed) {
    return bitRow(label, bits, bit, changed);
}

} // namespace Lantern
