// The draw-call library's editor: the list of presets, the editor of the
// selected one, and the prompt for a new preset made from a draw call the
// frame debugger picked. Every change clears the library's material cache,
// so that the next frame resolves its draw calls again.
#pragma once

#include "lantern/presets/lantern_preset_draw_call.hpp"
#include "lantern/presets/lantern_preset_inspector.hpp"

namespace Lantern {

class PresetDrawCallLibraryInspector : public PresetLibraryInspector<PresetDrawCall, PresetDrawCallLibrary> {
public:
    static constexpr const char* windowName = "Draw call library";

    PresetDrawCall newPreset; // the prototype of the next new preset
    bool promptNewPending = false;
    bool scrollToSelection = false;

    // The next list draw asks for the name of a new preset with this key
    // that tests every attribute; the window is expanded and focused.
    // Called inside an overlay frame.
    void promptForNew(const DrawCallKey& key);
    void inspectLibrary(PresetDrawCallLibrary& library);
    void inspectSelection(PresetDrawCallLibrary& library, const PresetMaterialLibrary& materials);
};

} // namespace Lantern
