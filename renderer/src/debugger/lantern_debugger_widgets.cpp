/*
 * Draws indented text and writes the hover tint into calls. highlightPair goes through
 * highlightCalls, so the colour is stored in a single place.
 */
#include "lantern_debugger_widgets.hpp"
#include "lantern_debugger_tints.hpp"

#include "lantern/frames/lantern_workload.hpp"

#include <imgui.h>

#include <algorithm>

namespace Lantern {

void drawLines(const TextLines& lines) {
    for (const TextLine& line : lines) {
        // The indent is undone after each line, so a line's steps count from the caller's level,
        // not from the line before.
        for (uint32_t i = 0; i < line.indent; i++) {
            ImGui::Indent();
        }
        ImGui::TextUnformatted(line.text.c_str());
        for (uint32_t i = 0; i < line.indent; i++) {
            ImGui::Unindent();
        }
    }
}

void highlightCalls(Projection& projection, uint32_t first, uint32_t count) {
    // Clamped to the calls present: with 10 calls, first 8 and count 5 tint only 8 and 9.
    const uint32_t end = std::min(projection.gameCallCount, first + count);
    for (uint32_t k = first; k < end; k++) {
        projection.gameCalls[k].highlightColor = HoverHighlightColor;
    }
}

void highlightPair(Workload& workload, uint32_t pairIndex) {
    FramebufferPair& pair = workload.fbPairs[pairIndex];
    for (uint32_t j = 0; j < pair.projectionCount; j++) {
        highlightCalls(pair.projections[j], 0, pair.projections[j].gameCallCount);
    }
}

} // namespace Lantern
