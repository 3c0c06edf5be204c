/*
 * Carries out the matrix commands: loading, multiplying, pushing and popping, overwriting single
 * words, and setting the game's own view and projection. Matrices are read from console memory
 * through readMatrix and end up in the model-view stack, the parallel projection stacks or the
 * combined matrix. Most changes only raise flags such as modelViewProjChanged, and
 * specialComputeModelViewProj forms the product and clears them. Products put the new matrix on
 * the left, so it applies before what was there.
 */
#include "lantern/common/lantern_fixed_matrix.hpp"
#include "lantern/math/lantern_math.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <cstring>

namespace Lantern {

namespace {

constexpr uint32_t matrixBytes = 64;

constexpr const char* matrixOutsideRDRAM = "A matrix command reads outside console memory; it is skipped.";

// Reads a matrix of 64 bytes at a physical address when it lies inside
// console memory.
template <typename Matrix>
bool readMatrix(State* state, uint32_t physical, Matrix& out) {
    // The copy is a fixed 64 bytes, so only types of exactly that size may be used.
    static_assert(sizeof(Matrix) == matrixBytes);
    // The whole range is checked, not just its start. On failure out is left untouched, so callers
    // must not use it.
    if (!state->rdramContains(physical, matrixBytes)) {
        state->reportBadCommand(matrixOutsideRDRAM);
        return false;
    }
    // A byte copy puts no alignment demand on the address.
    std::memcpy(&out, state->fromRDRAM(physical), matrixBytes);
    return true;
}

} // namespace

void RSP::matrix(uint32_t address, uint8_t params) {
    FixedMatrix fixed;
    // The segmented address is passed on as well, because matrixCommon records both its forms.
    if (readMatrix(state, fromSegmentedMasked(address), fixed)) {
        matrixCommon(fixed.toMatrix4x4(), address, params);
    }
}

void RSP::matrixFloat(uint32_t address, uint8_t params) {
    float4x4 m;
    if (readMatrix(state, fromSegmentedMasked(address), m)) {
        matrixCommon(m, address, params);
    }
}

void RSP::matrixCommon(const float4x4& m, uint32_t address, uint8_t params) {
    // The bits in params are compared with the masks from setGBI, since their meaning depends on
    // the microcode. A push is looked at only in the model-view branch.
    if (params & projectionMatrixBit) {
        const int32_t e = projectionStackSize - 1;
        if (params & loadMatrixBit) {
            viewProjStack[e] = m;
            // A loaded matrix may already combine camera and projection. If so it is split in two;
            // otherwise all of it counts as projection and the view becomes identity.
            if (isMatrixViewProj(m)) {
                matrixDecomposeViewProj(m, viewStack[e], projStack[e]);
            } else {
                projStack[e] = m;
                viewStack[e] = float4x4::identity();
            }
        } else {
            // viewProjStack takes the factor in either case; the test below only decides which of
            // the separate parts takes it too.
            viewProjStack[e] = hlslpp::mul(m, viewProjStack[e]);
            // An affine, non-identity factor moves the camera; anything else
            // belongs to the projection.
            if (!isMatrixAffine(m) || isMatrixIdentity(m)) {
                projStack[e] = hlslpp::mul(m, projStack[e]);
            } else {
                viewStack[e] = hlslpp::mul(m, viewStack[e]);
            }
        }
        projectionStackSegmented[e] = address;
        // Both address forms describe the last matrix command that touched this entry, even when
        // it multiplied instead of loading.
        projectionStackPhysical[e] = fromSegmentedMasked(address);
        projectionChanged = true;
        // The cached inverse belongs to the old product and must not be used again.
        invViewProjValid = false;
    } else {
        // The copy is made before the new matrix is applied, so a later pop brings back the old
        // top. On a full stack the push is dropped and the top itself is changed.
        if ((params & pushMatrixBit) && modelViewStackSize < modelViewStackCapacity) {
            modelViewStack[modelViewStackSize] = modelViewStack[modelViewStackSize - 1];
            modelViewStackSize++;
        }
        const int32_t top = modelViewStackSize - 1;
        modelViewStack[top] = (params & loadMatrixBit) ? m : hlslpp::mul(m, modelViewStack[top]);
        modelViewStackSegmented[top] = address;
        modelViewStackPhysical[top] = fromSegmentedMasked(address);
    }
    modelViewProjChanged = true;
}

// Stops at the base entry, so a count that is too large does no harm to the stack, and the flag is
// raised only when an entry was removed.
void RSP::popMatrix(uint32_t count) {
    for (uint32_t i = 0; i < count && modelViewStackSize > 1; i++) {
        modelViewStackSize--;
        modelViewProjChanged = true;
    }
}

void RSP::pushProjectionMatrix() {
    // A push onto a full stack is ignored.
    if (projectionStackSize >= projectionStackCapacity) {
        return;
    }
    // All six parallel arrays have to be copied, or the new top would mix values of different
    // entries. The top keeps its value, so no changed flag is needed.
    const int32_t from = projectionStackSize - 1;
    viewStack[projectionStackSize] = viewStack[from];
    projStack[projectionStackSize] = projStack[from];
    viewProjStack[projectionStackSize] = viewProjStack[from];
    invViewProjStack[projectionStackSize] = invViewProjStack[from];
    projectionStackSegmented[projectionStackSize] = projectionStackSegmented[from];
    projectionStackPhysical[projectionStackSize] = projectionStackPhysical[from];
    projectionStackSize++;
}

void RSP::popProjectionMatrix() {
    if (projectionStackSize <= 1) {
        return;
    }
    projectionStackSize--;
    modelViewProjChanged = true;
    projectionChanged = true;
    invViewProjValid = false;
}

void RSP::insertMatrix(uint32_t where, uint32_t value) {
    // The shift by 0x80, wrapped to 16 bits, puts three matrices of 0x40 bytes in a row:
    // model-view from 0, view-projection from 0x40 and the combined matrix from 0x80. Anything
    // past 0xBF is ignored.
    uint32_t offset = (where + 0x80) & 0xFFFF;
    if (offset > 0xBF) {
        return;
    }
    // Each word holds the halves of two neighbouring elements; a write that
    // does not start on a word would reach past the matrix's last column.
    if (offset & 3) {
        state->reportBadCommand("A matrix insert does not start on a word of the matrix; it is skipped.");
        return;
    }

    float4x4* target;
    if (offset >= 0x80) {
        target = &modelViewProjMatrix;
        // Marks the combined matrix as holding a value that did not come from the stacks.
        modelViewProjInserted = true;
        offset -= 0x80;
    } else if (offset >= 0x40) {
        target = &viewProjStack[projectionStackSize - 1];
        projectionChanged = true;
        invViewProjValid = false;
        offset -= 0x40;
    } else {
        target = &modelViewStack[modelViewStackSize - 1];
    }

    // The first 32 bytes hold the integer halves and the last 32 the fractions. For where = 0x24
    // the offset is 0xA4, so 0x24 in the combined matrix; k is then 4, which means the fractions
    // at row 0, columns 2 and 3.
    const uint32_t k = offset >= 32 ? offset - 32 : offset;
    const uint32_t row = k >> 3;
    const uint32_t column = (k >> 1) & 3;
    if (offset < 32) {
        FixedMatrix::modifyMatrix4x4Integer(*target, row, column, int16_t(value >> 16));
        FixedMatrix::modifyMatrix4x4Integer(*target, row, column + 1, int16_t(value & 0xFFFF));
    } else {
        FixedMatrix::modifyMatrix4x4Fraction(*target, row, column, uint16_t(value >> 16));
        FixedMatrix::modifyMatrix4x4Fraction(*target, row, column + 1, uint16_t(value & 0xFFFF));
    }
}

void RSP::forceMatrix(uint32_t address) {
    FixedMatrix fixed;
    if (!readMatrix(state, fromSegmentedMasked(address), fixed)) {
        return;
    }
    modelViewProjMatrix = fixed.toMatrix4x4();
    // The pending recomputation is cancelled, because the loaded matrix replaces the product of
    // the stacks.
    modelViewProjChanged = false;
    modelViewProjInserted = true;
}

void RSP::specialComputeModelViewProj() {
    // Model-view stands on the left, so a vertex goes through it first. Clearing both flags marks
    // the result as current and as coming from the stacks, and a matrix inserted earlier is lost.
    modelViewProjMatrix = hlslpp::mul(modelViewStack[modelViewStackSize - 1], viewProjStack[projectionStackSize - 1]);
    modelViewProjChanged = false;
    modelViewProjInserted = false;
}

namespace {

// The game's own view or projection re-splits the console's transform
// without changing it: world transforms are recorded against the game's
// view-projection and projections against its inverse.
void setExtendedMatrixFloat(RSP& rsp, uint32_t address, hlslpp::float4x4& target, hlslpp::float4x4& targetInverse) {
    // Read into a local first, so a matrix outside console memory leaves all the extended matrices
    // as they were.
    hlslpp::float4x4 m;
    if (!readMatrix(rsp.state, rsp.fromSegmentedMasked(address), m)) {
        return;
    }
    // target refers to the view or projection matrix inside rsp, so it must be set before the
    // product below is formed from both.
    target = m;
    targetInverse = hlslpp::inverse(m);
    rsp.extendedViewProjMatrix = hlslpp::mul(rsp.extendedViewMatrix, rsp.extendedProjMatrix);
    rsp.extendedViewProjRotation = extract3x3(rsp.extendedViewProjMatrix);
    rsp.invExtendedViewProjMatrix = hlslpp::inverse(rsp.extendedViewProjMatrix);
    // Everything that depends on the split is marked as changed, lights and look-at vectors
    // included, although the stacks themselves were not touched.
    rsp.projectionChanged = true;
    rsp.modelViewProjChanged = true;
    rsp.lightsChanged = true;
    rsp.lookAtChanged = true;
}

} // namespace

// The matching inverse is passed along with the matrix so that the pair stays in step.
void RSP::setProjectionMatrixFloat(uint32_t address) {
    setExtendedMatrixFloat(*this, address, extendedProjMatrix, invExtendedProjMatrix);
}

void RSP::setViewMatrixFloat(uint32_t address) {
    setExtendedMatrixFloat(*this, address, extendedViewMatrix, invExtendedViewMatrix);
}

} // namespace Lantern
