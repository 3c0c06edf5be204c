#include "lantern/interpreter/lantern_interpreter.hpp"

#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/rsp/lantern_rsp.hpp"
#include "lantern/state/lantern_state.hpp"

#include <algorithm>
#include <cstring>

namespace Lantern {

namespace {

constexpr size_t commandBytes = sizeof(DisplayList);

} // namespace

Interpreter::Interpreter() : extendedFunction(gbiManager.getExtendedFunction()) {}

void Interpreter::setup(State* state_) { state = state_; }

void Interpreter::loadUCodeGBI(uint32_t textAddress, uint32_t dataAddress, bool resetFromTask) {
    if (!resetFromTask) {
        state->flush();
    }
    const uint32_t text = textAddress & 0xFFFFF8;
    const uint32_t data = dataAddress & 0xFFFFF8;
    // Detection is keyed by the two addresses alone: another microcode loaded
    // at the same addresses is not detected again.
    if (text != lastTextAddress || data != lastDataAddress) {
        currentGBI = gbiManager.getGBIForUCode(state->rdram, state->rdramSize, text, data);
        if (currentGBI != nullptr) {
            state->rsp->setGBI(currentGBI);
        }
        lastTextAddress = text;
        lastDataAddress = data;
    }
    if (currentGBI == nullptr) {
        return;
    }
    const GBIResetFunction hook = resetFromTask ? currentGBI->resetFromTask : currentGBI->resetFromLoad;
    if (hook != nullptr) {
        hook(state);
    }
}

void Interpreter::processDisplayLists(uint32_t dlStartAddress, DisplayList* dl) {
    state->listProcessBegin();
    state->displayListAddress = dlStartAddress;
    state->displayListCounter++;
    state->checkRDRAM();

    // Without a recognised microcode no command can be decoded.
    if (currentGBI == nullptr) {
        state->reportBadCommand("A display list was submitted without a recognised microcode; it is skipped.");
        state->listProcessEnd();
        return;
    }

    // Handlers may point the walk anywhere; it never reads outside console
    // memory, and commands lie on 8-byte boundaries: only an address of the
    // extended memory range can point between them.
    const uintptr_t base = reinterpret_cast<uintptr_t>(state->rdram);
    const uint64_t size = state->rdramSize;
    DisplayList* cursor = dl;
    while (cursor != nullptr) {
        // A list may loop for ever; the frame it records may not grow so.
        if (state->frameCommandOverBudget()) {
            state->endFrameOverBudget();
            break;
        }
        const uint64_t offset = reinterpret_cast<uintptr_t>(cursor) - base;
        if (offset > size || size - offset < commandBytes) {
            state->reportBadCommand("A display list runs outside console memory; it is ended there.");
            break;
        }
        if (offset % commandBytes != 0) {
            state->reportBadCommand("A display list jumps between two commands; it is ended there.");
            break;
        }
        const uint32_t opcode = cursor->w0 >> 24;
        if (extendedOpcode != 0 && extendedOpcode == opcode) {
            extendedFunction(state, &cursor);
        } else if (currentGBI == nullptr) {
            // A load-microcode command switched to a microcode that was not
            // recognised: nothing after it can be decoded.
            state->reportBadCommand("A display list loaded an unrecognised microcode; it is ended there.");
            break;
        } else if (GBIFunction handler = currentGBI->functions[opcode]) {
            handler(state, &cursor);
        }
        if (cursor == nullptr) {
            break;
        }
        cursor++;
    }
    state->listProcessEnd();
}

uint32_t Interpreter::commandsAhead(const DisplayList* cursor, uint32_t most) const {
    if (currentGBI == nullptr) {
        return 0;
    }
    // The walk looks at the budget at every command that brings the frame's
    // count to a multiple of the interval.
    const uint64_t beforeBudget =
        State::frameBudgetInterval - 1 - state->frameCommandCount % State::frameBudgetInterval;
    const uintptr_t next = reinterpret_cast<uintptr_t>(cursor + 1);
    const uintptr_t base = reinterpret_cast<uintptr_t>(state->rdram);
    const uint64_t inMemory =
        next < base || next - base > state->rdramSize ? 0 : (state->rdramSize - (next - base)) / commandBytes;
    return uint32_t(std::min<uint64_t>({most, beforeBudget, inMemory}));
}

void Interpreter::takeCommands(DisplayList** cursor, uint32_t count) const {
    *cursor += count;
    state->frameCommandCount += count;
}

void Interpreter::processRDPLists(uint32_t dlStartAddress, DisplayList* dl, DisplayList* dlEnd) {
    state->listProcessBegin();
    state->displayListAddress = dlStartAddress;
    state->displayListCounter++;
    state->checkRDRAM();

    RDP& rdp = *state->rdp;
    // The walk covers whole commands inside console memory only.
    const uintptr_t base = reinterpret_cast<uintptr_t>(state->rdram);
    const uintptr_t start = reinterpret_cast<uintptr_t>(dl);
    uintptr_t end = reinterpret_cast<uintptr_t>(dlEnd);
    if (start < base || start > base + state->rdramSize || (start - base) % commandBytes != 0) {
        state->reportBadCommand(
            "An RDP command list starts outside console memory or between commands; it is skipped.");
        state->listProcessEnd();
        return;
    }
    end = std::min<uintptr_t>(end, base + state->rdramSize);
    const auto bytesLeft = [base, end](const DisplayList* at) -> size_t {
        const uintptr_t position = reinterpret_cast<uintptr_t>(at);
        if (position < base || position >= end) {
            return 0;
        }
        return ((end - position) / commandBytes) * commandBytes;
    };

    const auto runCommand = [this, &rdp](DisplayList* command) {
        const uint32_t opcode = (command->w0 >> 24) & 0x3F;
        if (GBIFunction handler = rdp.gbi->functions[opcode]) {
            DisplayList* copy = command;
            handler(state, &copy);
        }
    };

    if (bytesLeft(dl) == 0) {
        state->listProcessEnd();
        return;
    }

    // A command split across two lists is completed from the start of this
    // one, then run once.
    if (rdp.pendingCommandMissing > 0) {
        const size_t copied = std::min<size_t>(bytesLeft(dl), rdp.pendingCommandMissing);
        std::memcpy(rdp.pendingCommand + rdp.pendingCommandBytes, dl, copied);
        dl = reinterpret_cast<DisplayList*>(reinterpret_cast<uint8_t*>(dl) + copied);
        if (copied < rdp.pendingCommandMissing) {
            rdp.pendingCommandBytes += uint32_t(copied);
            rdp.pendingCommandMissing -= uint32_t(copied);
            state->listProcessEnd();
            return;
        }
        runCommand(reinterpret_cast<DisplayList*>(rdp.pendingCommand));
        rdp.pendingCommandBytes = 0;
        rdp.pendingCommandMissing = 0;
    }

    while (dl != nullptr && bytesLeft(dl) > 0) {
        if (state->frameCommandOverBudget()) {
            state->endFrameOverBudget();
            break;
        }
        const uint32_t opcode = (dl->w0 >> 24) & 0x3F;
        size_t length = 1;
        if (extendedOpcode != 0 && extendedOpcode == opcode) {
            extendedFunction(state, &dl);
        } else {
            length = rdp.commandWordCounts[opcode];
            const size_t available = bytesLeft(dl);
            if (length * commandBytes > available) {
                std::memcpy(rdp.pendingCommand, dl, available);
                rdp.pendingCommandBytes = uint32_t(available);
                rdp.pendingCommandMissing = uint32_t(length * commandBytes - available);
                break;
            }
            runCommand(dl);
        }
        if (dl == nullptr) {
            break;
        }
        dl += length;
    }
    state->listProcessEnd();
}

} // namespace Lantern
