// Picking: the draw calls under a point of the game's picture, nearest
// first, listed in a popup from which the developer reveals one in the tree.
#include "lantern/debugger/lantern_debugger_inspector.hpp"
#include "lantern_debugger_tints.hpp"

#include "lantern/frames/lantern_workload.hpp"
#include "lantern/math/lantern_math.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Lantern {

namespace {

// rightClick opens the popup by this name and checkPopup draws it. ImGui combines the name with
// the current ID stack, so both must be called from the same window and ID scope.
constexpr const char* PopupName = "##popupCallindices";

// A call under the cursor with its sorting depth, where a smaller value is nearer.
struct Hit {
    DebuggerInspector::CallIndices call;
    float depth;
};

// A screen vertex's x, y and z, or nothing past the recorded lists.
std::optional<float3> screenVertex(const std::vector<float>& list, size_t vertex) {
    // Dividing the size drops an incomplete last vertex: 10 floats hold two vertices, so vertex 2
    // is refused although its x and y exist.
    if (vertex >= list.size() / 4) {
        return std::nullopt;
    }
    return float3{list[vertex * 4], list[vertex * 4 + 1], list[vertex * 4 + 2]};
}

// The depth at the point of the first of the call's triangles that covers
// it with a depth from the near to the far plane.
std::optional<float> triangleHitDepth(const DrawData& d, const GameCall& call, bool viaViewport, float2 point) {
    for (uint32_t t = 0; t < call.callDesc.triangleCount; t++) {
        float3 v[3];
        bool recorded = true;
        for (uint32_t i = 0; i < 3 && recorded; i++) {
            std::optional<float3> vertex;
            if (viaViewport) {
                // Calls drawn through a viewport reach their vertices by way of faceIndices; the
                // others store three vertices for each triangle in a row and need no index list.
                const size_t face = size_t(call.faceIndicesStart) + t * 3 + i;
                vertex =
                    face < d.faceIndices.size() ? screenVertex(d.screenPositions, d.faceIndices[face]) : std::nullopt;
            } else {
                vertex = screenVertex(d.triPosFloats, size_t(call.screenIndexStart) + t * 3 + i);
            }
            recorded = vertex.has_value();
            v[i] = vertex.value_or(float3{});
        }
        if (!recorded) {
            return std::nullopt;
        }
        const float2 uv = barycentricCoordinates(point, {v[0].x, v[0].y}, {v[1].x, v[1].y}, {v[2].x, v[2].y});
        // Points on an edge count as inside, since only values beyond the limits are refused.
        if (uv.x < 0.0f || uv.y < 0.0f || uv.x + uv.y > 1.0f) {
            continue;
        }
        // uv.x weighs the second corner and uv.y the third, with the rest left to the first.
        // Depths of 0.2, 0.6 and 0.4 at uv (0.5, 0.25) give 0.2 + 0.2 + 0.05 = 0.45.
        const float depth = v[0].z + (v[1].z - v[0].z) * uv.x + (v[2].z - v[0].z) * uv.y;
        if (depth >= 0.0f && depth <= 1.0f) {
            return depth;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<DebuggerInspector::CallIndices> DebuggerInspector::callsAt(const Workload& workload, float2 cursor) {
    const DrawData& d = workload.drawData;
    // Rectangles are tested in quarters of a pixel, so 10.3 becomes 41; triangles below use the
    // cursor as it is.
    const int32_t qx = int32_t(std::lround(cursor.x * 4.0f));
    const int32_t qy = int32_t(std::lround(cursor.y * 4.0f));
    std::vector<Hit> hits;
    uint32_t counter = 0;
    for (uint32_t p = 0; p < workload.fbPairCount; p++) {
        const FramebufferPair& pair = workload.fbPairs[p];
        for (uint32_t j = 0; j < pair.projectionCount; j++) {
            const Projection& projection = pair.projections[j];
            // The counter advances in the loop header so that the continue below can't skip it; it
            // numbers the calls of all types across the whole frame.
            for (uint32_t k = 0; k < projection.gameCallCount; k++, counter++) {
                const GameCall& call = projection.gameCalls[k];
                if (projection.type == Projection::Type::Rectangle) {
                    // Rectangles have no depth: later ones lie nearer.
                    if (call.callDesc.rect.contains(qx, qy)) {
                        // With 4 calls in the frame, the first gets 1.0 and the last 0.25, which
                        // keeps these values within the same 0 to 1 range as the triangles'
                        // depths.
                        hits.push_back({{p, j, k}, 1.0f - float(counter) / float(workload.gameCallCount)});
                    }
                    continue;
                }
                if (const auto depth = triangleHitDepth(d, call, projection.usesViewport(), cursor)) {
                    hits.push_back({{p, j, k}, *depth});
                }
            }
        }
    }
    // The sort is stable, so calls of equal depth stay in the order they were drawn.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth < b.depth; });
    std::vector<CallIndices> calls;
    std::set<CallIndices> listed;
    for (const Hit& hit : hits) {
        if (listed.insert(hit.call).second) {
            calls.push_back(hit.call);
        }
    }
    return calls;
}

void DebuggerInspector::rightClick(const Workload& workload, float2 cursor) {
    if (workload.fbPairCount == 0) {
        return;
    }
    std::vector<CallIndices> calls = callsAt(workload, cursor);
    if (calls.empty()) {
        return;
    }
    // The list is replaced only when something was hit, so a click on an empty spot opens nothing.
    popupCalls = std::move(calls);
    ImGui::OpenPopup(PopupName);
}

bool DebuggerInspector::checkPopup(Workload& workload) {
    // Forgotten on each call and set again only while an entry is under the mouse, so that
    // tintDrawCalls takes the call back into its tinting once the mouse leaves.
    hoveredCall.reset();
    // EndPopup may only follow a BeginPopup that returned true, hence the separate return for a
    // closed popup.
    if (!ImGui::BeginPopup(PopupName)) {
        popupCalls.clear();
        return revealSelection;
    }
    for (const CallIndices& entry : popupCalls) {
        // The entries were taken at the click, while the workload may since have changed, so each
        // index is checked before the next level is read.
        if (entry.pairIndex >= workload.fbPairCount) {
            continue;
        }
        const FramebufferPair& pair = workload.fbPairs[entry.pairIndex];
        if (entry.projectionIndex >= pair.projectionCount ||
            entry.callIndex >= pair.projections[entry.projectionIndex].gameCallCount) {
            continue;
        }
        const Projection& projection = pair.projections[entry.projectionIndex];
        const std::string label = framebufferPairName(entry.pairIndex) + " - " +
                                  projectionName(projection.type, entry.projectionIndex) + " - Call #" +
                                  std::to_string(entry.callIndex);
        const bool chosen = ImGui::Selectable(label.c_str());
        if (ImGui::IsItemHovered()) {
            highlightDrawCall(workload, entry);
            hoveredCall = entry;
        }
        if (chosen) {
            // The load and the tile selected before belong to another choice, so they are dropped
            // along with the old call.
            selectedCall = entry;
            selectedLoadIndex = NoSelection;
            selectedTileIndex = NoSelection;
            revealSelection = true;
            ImGui::CloseCurrentPopup();
            break;
        }
    }
    ImGui::EndPopup();
    return revealSelection;
}

// Does no bounds check of its own; the caller must have checked all three indices, as checkPopup
// does.
void DebuggerInspector::highlightDrawCall(Workload& workload, const CallIndices& call) const {
    workload.fbPairs[call.pairIndex].projections[call.projectionIndex].gameCalls[call.callIndex].highlightColor =
        HoverHighlightColor;
}

} // namespace Lantern
