/*
 * Records the projection and viewport in force in the workload's draw data, when they have
 * changed, and makes the framebuffer pair use them.
 */
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void RSP::addCurrentProjection(Projection::Type type) {
    Workload& workload = state->currentWorkload();
    DrawData& drawData = workload.drawData;
    // This comes first because the view-projection entry below stores the group's index.
    if (projectionGroupChanged) {
        projectionGroupIndex = uint32_t(drawData.transformGroups.size());
        drawData.transformGroups.push_back(projectionGroups[projectionGroupsSize - 1]);
        projectionGroupChanged = false;
    }

    if (projectionChanged || viewportChanged) {
        const int32_t top = projectionStackSize - 1;
        curViewProjIndex = uint16_t(drawData.viewTransforms.size());
        // The group list's size is read before its own push further down, so the address is paired
        // with the index this entry is about to get.
        drawData.matrixAddresses.push_back(
            {projectionStackPhysical[top], uint32_t(drawData.viewProjTransformGroups.size())});
        drawData.viewTransforms.push_back(hlslpp::mul(invExtendedViewMatrix, viewStack[top]));
        drawData.projTransforms.push_back(hlslpp::mul(invExtendedProjMatrix, projStack[top]));
        drawData.viewProjTransforms.push_back(hlslpp::mul(invExtendedViewProjMatrix, viewProjStack[top]));
        drawData.viewProjTransformGroups.push_back(projectionGroupIndex);
        drawData.rspViewports.push_back(viewportStack[viewportStackSize - 1]);
        drawData.viewportOrigins.push_back(viewportOrigins[viewportStackSize - 1]);
        // Four ratios are added per entry, so those of entry 2 start at 8.
        drawData.viewportClipRatios.insert(drawData.viewportClipRatios.end(), clipRatios, clipRatios + 4);
        projectionChanged = false;
        viewportChanged = false;
    }

    // Runs even when nothing was recorded, as the type or the framebuffer pair may differ.
    curProjectionIndex = int32_t(workload.currentFramebufferPair().changeProjection(curViewProjIndex, type));
}

} // namespace Lantern
