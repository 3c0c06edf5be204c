/*
 * Owns the RSP and RDP and resets the state around the pending draw call. It also raises console
 * interrupts, keeps the stack of display list return addresses and switches the extended opcode on
 * the interpreter. After a reset the change flags are set, so that the next loadDrawState fills
 * the draw call again from the RSP and RDP.
 */
#include "lantern/state/lantern_state.hpp"

#include "lantern/interpreter/lantern_interpreter.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/rsp/lantern_rsp.hpp"

#include <cstdint>
#include <cstdio>

namespace Lantern {

namespace {

constexpr uint32_t spInterruptBit = 0x01;
constexpr uint32_t dpInterruptBit = 0x20;

} // namespace

State::State(uint8_t* rdram_, uint64_t rdramSize_, uint32_t* MI_INTR_REG_, void (*checkInterrupts_)())
    : rdram(rdram_), rdramSize(rdramSize_), MI_INTR_REG(MI_INTR_REG_), checkInterrupts(checkInterrupts_) {
    // Both must exist before reset, which calls into them.
    rsp = std::make_unique<RSP>(this);
    rdp = std::make_unique<RDP>(this);
    reset();
}

// Defaulted here, where RSP and RDP are complete types, as unique_ptr needs to delete them.
State::~State() = default;

void State::reset() {
    displayListAddress = 0;
    displayListCounter = 0;
    checkRAMArmed = true;
    workloadCounter = 0;
    frameCommandCount = 0;
    lastWorkloadCursor = 0;
    sprite.spriteCommand = 0;
    rsp->reset();
    rdp->reset();
    resetDrawCall();
}

void State::resetDrawCall() {
    // The key and convert values of the RDP parameters survive a reset.
    const interop::RDPParams kept = drawCall.rdpParams;
    drawCall = DrawCall{};
    drawCall.minWorldMatrix = 0xFFFF;
    drawCall.rectLeftOrigin = 0x800;
    drawCall.rectRightOrigin = 0x800;
    drawCall.scissorLeftOrigin = 0x800;
    drawCall.scissorRightOrigin = 0x800;
    drawCall.rdpParams.keyCenter = kept.keyCenter;
    drawCall.rdpParams.keyScale = kept.keyScale;
    for (int i = 0; i < 6; i++) {
        drawCall.rdpParams.convertK[i] = kept.convertK[i];
    }
    // Sets the low 28 change flags, because the blank draw call no longer matches the RSP and RDP.
    drawStatus.changed = 0x0FFFFFFF;
}

void State::reportBadCommand(const char* message) {
    // The insert succeeds only for a message not yet in the set, so a repeated one prints once.
    if (reportedBadCommands.insert(message).second) {
        std::fprintf(stderr, "[lantern] %s\n", message);
    }
}

void State::dpInterrupt() {
    *MI_INTR_REG |= dpInterruptBit;
    // Called after the bit is set, so the callback finds the interrupt pending; the OR keeps other
    // pending interrupts.
    checkInterrupts();
}

void State::spInterrupt() {
    *MI_INTR_REG |= spInterruptBit;
    checkInterrupts();
}

// False means the stack is unchanged and the caller must not enter the new list, as there would be
// no entry to return by.
bool State::pushReturnAddress(DisplayList* dl) {
    if (returnAddressStack.size() >= maxReturnDepth) {
        reportBadCommand("A display list calls deeper than the return stack allows; the call is skipped.");
        return false;
    }
    returnAddressStack.push_back(dl);
    return true;
}

// Returns the latest pushed list, or null when there is no caller left to return to.
DisplayList* State::popReturnAddress() {
    if (returnAddressStack.empty()) {
        return nullptr;
    }
    DisplayList* dl = returnAddressStack.back();
    returnAddressStack.pop_back();
    return dl;
}

void State::setTexcoordWrapPoint(int16_t s, int16_t t) {
    // The inputs count quarters: 6 becomes 1.5.
    texcoordWrapPoint[0] = float(s) * 0.25f;
    texcoordWrapPoint[1] = float(t) * 0.25f;
    texcoordWrapPoint[2] = 0.0f;
    texcoordWrapPoint[3] = 0.0f;
}

void State::clearExtended() {
    // The shaders take 8092 (not 8192) as the wrap point when none is set.
    texcoordWrapPoint[0] = 8092.0f;
    texcoordWrapPoint[1] = 8092.0f;
    texcoordWrapPoint[2] = 0.0f;
    texcoordWrapPoint[3] = 0.0f;
    refreshRateOverride = 0xFFFF;
    renderToRAMOverride = 255;
    vertexTestZActive = false;
    ditherNoiseStrength = 1.0f;
    extendedRDRAM = false;
    rsp->clearExtended();
    rdp->clearExtended();
}

void State::enableExtendedGBI(uint8_t opcode) { ext.interpreter->extendedOpcode = opcode; }

void State::disableExtendedGBI() { ext.interpreter->extendedOpcode = 0; }

} // namespace Lantern
