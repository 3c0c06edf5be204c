// The material library's editor: the list of materials and the editor of
// the selected one, which chooses the extra parameters a material
// overrides, its light preset and whether its draw calls are interpolated.
#pragma once

#include "lantern/presets/lantern_preset_inspector.hpp"
#include "lantern/presets/lantern_preset_lights.hpp"
#include "lantern/presets/lantern_preset_material.hpp"

namespace Lantern {

using PresetMaterialLibrary = PresetLibrary<PresetMaterial>;

class PresetMaterialLibraryInspector : public PresetLibraryInspector<PresetMaterial, PresetMaterialLibrary> {
public:
    // True when the library changed.
    bool inspectLibrary(PresetMaterialLibrary& library);
    // True when the selected material changed in this frame.
    bool inspectSelection(PresetMaterialLibrary& library, const PresetLightsLibrary& lights);
};

} // namespace Lantern
