/*
 * Draws the editor for draw call presets: the library list, the attributes of the selected preset
 * and the prompt that makes a preset from a given call. promptForNew() merely stores the key and a
 * flag, and the next inspectLibrary() opens the name prompt. Both inspect methods gather a changed
 * flag and clear the library's cache at the end, so that edits reach the materials found for later
 * draws.
 */
#include "lantern/presets/lantern_preset_draw_call_inspector.hpp"

#include "lantern_preset_widgets.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <initializer_list>

namespace Lantern {

namespace {

// These positions must agree with the DrawAttribute values from which PresetDrawCall::matches()
// forms its bits. Otherwise a row would switch the comparison of a different attribute.
constexpr uint64_t combineBit = uint64_t(1) << 7;
constexpr uint64_t textureBit = uint64_t(1) << 8;
constexpr uint64_t otherModeBit = uint64_t(1) << 9;
constexpr uint64_t geometryModeBit = uint64_t(1) << 11;

constexpr float keyWordWidth = 110.0f;

struct KeyWord {
    const char* id;
    uint32_t* value;
};

// A row whose values are words of the key, shown on the row's line.
bool keyWordRow(const char* label, uint64_t& bits, uint64_t bit, std::initializer_list<KeyWord> words) {
    bool changed = false;
    // The label scopes the widget identifiers, keeping one row's controls apart from another's.
    ImGui::PushID(label);
    if (attributeRow(label, bits, bit, changed)) {
        // Narrow enough that the words of a row fit beside its label.
        for (const KeyWord& word : words) {
            ImGui::SameLine();
            ImGui::SetNextItemWidth(keyWordWidth);
            changed |= ImGui::DragScalar(word.id, ImGuiDataType_U32, word.value, 1.0f);
        }
    }
    ImGui::PopID();
    return changed;
}

// The attribute rows: a row's values show only while its bit is set. The
// mask's bit masks keep the values the preset was made or loaded with.
bool inspectAttributes(PresetDrawCall& preset) {
    bool changed = false;
    DrawCallKey& key = preset.key;
    uint64_t& bits = preset.mask.attribute;
    ImGui::PushID("Texture hashes");
    if (attributeRow("Texture hashes", bits, textureBit, changed)) {
        ImGui::Indent();
        // Offers the first two of the key's eight hashes. The others keep their values and still
        // take part in matching.
        for (int i = 0; i < 2; i++) {
            ImGui::PushID(i);
            changed |= ImGui::DragScalar("Hash", ImGuiDataType_U64, &key.tmemHashes[i], 1.0f);
            ImGui::PopID();
        }
        ImGui::Unindent();
    }
    ImGui::PopID();
    changed |= keyWordRow("Combine", bits, combineBit,
                          {{"##colorCombinerL", &key.combineL}, {"##colorCombinerH", &key.combineH}});
    changed |= keyWordRow("Other mode", bits, otherModeBit,
                          {{"##otherModeL", &key.otherModeL}, {"##otherModeH", &key.otherModeH}});
    changed |= keyWordRow("Geometry mode", bits, geometryModeBit, {{"##geometryMode", &key.geometryMode}});
    return changed;
}

} // namespace

void PresetDrawCallLibraryInspector::promptForNew(const DrawCallKey& key) {
    newPreset.key = key;
    newPreset.mask = DrawCallMask::defaultAll();
    promptNewPending = true;
    // The window is unknown to ImGui until it has first been drawn, in which case there is nothing
    // to unfold or focus yet.
    if (ImGui::FindWindowByName(windowName) != nullptr) {
        ImGui::SetWindowCollapsed(windowName, false);
        ImGui::SetWindowFocus(windowName);
    }
}

void PresetDrawCallLibraryInspector::inspectLibrary(PresetDrawCallLibrary& library) {
    bool changed = inspectList(library, "##drawCallPresets", &scrollToSelection);
    // The popup is opened here, in the window and identifier scope where inspectBottom() begins
    // it; opened from promptForNew() it could belong to another window.
    if (promptNewPending) {
        promptNewName();
        promptNewPending = false;
    }
    if (inspectBottom(library, newPreset)) {
        // The prototype has been copied into the library by now. Emptying its key keeps the next
        // use of the "New preset" button from repeating the last call.
        newPreset.key = DrawCallKey{};
        changed = true;
    }
    if (changed) {
        library.clearCache();
    }
}

void PresetDrawCallLibraryInspector::inspectSelection(PresetDrawCallLibrary& library,
                                                      const PresetMaterialLibrary& materials) {
    const auto found = library.presetMap.find(selectedPresetName);
    if (found == library.presetMap.end()) {
        return;
    }
    PresetDrawCall& preset = found->second;
    ImGui::PushID(found->first.c_str());
    bool changed = inspectAttributes(preset);
    changed |= presetCombo("Material preset", preset.materialPresetName, materials.presetMap);
    bool heading = false;
    for (const auto& [name, other] : library.presetMap) {
        // Duplicates are judged by the key alone; their masks and materials may differ.
        if (name == found->first || !(other.key == preset.key)) {
            continue;
        }
        if (!heading) {
            ImGui::NewLine();
            ImGui::TextUnformatted("Duplicate calls:");
            ImGui::Indent();
            heading = true;
        }
        if (ImGui::Selectable(name.c_str())) {
            // The next drawing of the list scrolls to the new selection. Leaving the loop at once
            // is enough, as the remaining rows are drawn again in the next frame.
            selectedPresetName = name;
            scrollToSelection = true;
            break;
        }
    }
    if (heading) {
        ImGui::Unindent();
    }
    ImGui::PopID();
    if (changed) {
        library.clearCache();
    }
}

} // namespace Lantern
