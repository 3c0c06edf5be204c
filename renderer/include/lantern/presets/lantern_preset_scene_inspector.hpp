// The scene library's editor: the list of scene presets and the editor of
// the selected one.
#pragma once

#include "lantern/presets/lantern_preset_inspector.hpp"
#include "lantern/presets/lantern_preset_scene.hpp"

namespace Lantern {

class PresetSceneLibraryInspector : public PresetLibraryInspector<PresetScene, PresetSceneLibrary> {
public:
    // True when the library changed.
    bool inspectLibrary(PresetSceneLibrary& library);
    void inspectSelection(PresetSceneLibrary& library);
};

} // namespace Lantern
