/*
 * Keeps the transform groups that tell how matrices are to be matched and interpolated. matrixId
 * either sets the top of the model-view or projection group stack, for matrices still to come, or
 * edits groups already recorded in the current workload; popMatrixId takes entries off again.
 * Changes to a stack raise its changed flag, while edits write straight into the draw data and
 * leave the stacks alone.
 */
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

void RSP::matrixId(uint32_t id, bool push, bool proj, bool decompose, uint8_t position, uint8_t rotation, uint8_t scale,
                   uint8_t skew, uint8_t perspective, uint8_t vertex, uint8_t texcoord, uint8_t tile, uint8_t lookAt,
                   uint8_t order, uint8_t aspect, uint8_t editable, bool editGroup, bool editByAddress) {
    TransformGroup group;
    group.matrixId = id;
    group.decompose = decompose;
    group.position = position;
    group.rotation = rotation;
    group.scale = scale;
    group.skew = skew;
    group.perspective = perspective;
    group.vertex = vertex;
    group.texcoord = texcoord;
    group.tile = tile;
    group.lookAt = lookAt;
    group.order = order;
    group.aspect = aspect;
    group.editable = editable;

    // Both flags are needed for an edit; with just one of them the call sets the stack as usual.
    if (!(editGroup && editByAddress)) {
        TransformGroup* stack = proj ? projectionGroups : modelViewGroups;
        int32_t& size = proj ? projectionGroupsSize : modelViewGroupsSize;
        // Without a push, or when the stack is full, the top entry is replaced.
        if (push && size < groupStackCapacity) {
            size++;
        }
        stack[size - 1] = group;
        (proj ? projectionGroupChanged : modelViewGroupChanged) = true;
        return;
    }

    // Edit form: id is the console address of a matrix already recorded this
    // frame; every group recorded from it that allows edits takes the new
    // settings but keeps its identifier.
    DrawData& drawData = state->currentWorkload().drawData;
    const uint32_t address = fromSegmentedMasked(id);
    // The search goes on after a hit, since one address can have been recorded several times.
    for (const MatrixAddress& entry : drawData.matrixAddresses) {
        if (entry.address != address) {
            continue;
        }
        const uint32_t v = entry.recorded;
        const std::vector<uint32_t>* groupIndices = nullptr;
        if (proj && v < drawData.viewProjTransformGroups.size()) {
            groupIndices = &drawData.viewProjTransformGroups;
        } else if (v < drawData.worldTransformGroups.size()) {
            groupIndices = &drawData.worldTransformGroups;
        } else {
            continue;
        }
        const uint32_t index = (*groupIndices)[v];
        if (index >= drawData.transformGroups.size()) {
            continue;
        }
        TransformGroup& target = drawData.transformGroups[index];
        // The new settings include editable, so an edit that sets it to something other than 1
        // closes the group to later edits.
        if (target.editable != 1) {
            continue;
        }
        // group is reused for each hit, so the identifier has to be taken from the current target
        // every time. Matrices that share this group index all see the change.
        group.matrixId = target.matrixId;
        target = group;
    }
}

// The base entry always stays: with three entries, a count of 5 removes two. The changed flag is
// raised only if something was removed.
void RSP::popMatrixId(uint8_t count, bool proj) {
    int32_t& size = proj ? projectionGroupsSize : modelViewGroupsSize;
    bool popped = false;
    for (uint8_t i = 0; i < count && size > 1; i++) {
        size--;
        popped = true;
    }
    if (popped) {
        (proj ? projectionGroupChanged : modelViewGroupChanged) = true;
    }
}

} // namespace Lantern
