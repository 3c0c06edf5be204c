// Widgets the preset editors share.
#pragma once

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Lantern {

// Copies name into a text field of size bytes with its terminating zero;
// a longer name is cut before the character that does not fit whole, so
// that the field never ends inside a UTF-8 sequence.
void copyName(char* field, size_t size, std::string_view name);

// A check box for one bit and the row's label, greyed while the bit is
// clear; true while the bit is set. changed is raised when the box was
// clicked.
bool attributeRow(const char* label, uint64_t& bits, uint64_t bit, bool& changed);
bool attributeRow(const char* label, uint32_t& bits, uint32_t bit, bool& changed);

// A combo that names one preset of a library: "Clear" empties the name and
// each preset in name order sets it; true when a choice was made.
template <typename T>
bool presetCombo(const char* label, std::string& name, const std::map<std::string, T>& presets) {
    if (!ImGui::BeginCombo(label, name.c_str())) {
        return false;
    }
    bool chosen = false;
    if (ImGui::Selectable("Clear")) {
        name.clear();
        chosen = true;
    }
    for (const auto& [presetName, preset] : presets) {
        const bool current = presetName == name;
        if (ImGui::Selectable(presetName.c_str(), current)) {
            name = presetName;
            chosen = true;
        }
        if (current) {
            ImGui::SetItemDefaultFocus();
        }
    }
    ImGui::EndCombo();
    return chosen;
}

} // namespace Lantern
