// Fuzz target for the display-list interpreter, the microcode decoders and
// the RSP and RDP state, with the libFuzzer entry point. The first input
// byte chooses the switches (bit 0 extended RDRAM, bit 1 developer mode)
// and the microcode (bits 4-7); the rest is laid into a small console memory
// and walked twice: as a display list of that microcode's command table,
// and as a raw RDP list split in two submissions. The pending draw is then
// handed over, the recorded texture loads are replayed into TMEM and the
// frame ends with a full sync; a second frame runs the same lists over
// what the first left behind. Nothing may read or write outside console
// memory or TMEM, and no value may leave its range (the sanitizers catch
// both).
#include "offline_renderer.hpp"
#include "steered_microcode.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace Lantern;

constexpr uint32_t consoleMemorySize = 64 * 1024;
constexpr uint32_t listAddress = 0x1000;

void replayLoads(State& state) {
    RDP& rdp = *state.rdp;
    for (const LoadOperation& op : state.currentWorkload().drawData.loadOperations) {
        rdp.replayLoadOperation(op);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The list as host-order words, followed by an end-of-list command of
    // both numberings.
    std::vector<uint8_t> rdram(consoleMemorySize, 0);
    const std::size_t listBytes =
        std::min<std::size_t>(size - 1, consoleMemorySize - listAddress - 16) & ~std::size_t(7);
    std::memcpy(rdram.data() + listAddress, data + 1, listBytes);
    const uint32_t endCommands[4] = {0xDF000000u, 0, 0xB8000000u, 0};
    std::memcpy(rdram.data() + listAddress + listBytes, endCommands, sizeof(endCommands));

    auto renderer = std::make_unique<lantern_test::OfflineRenderer>(rdram.data(), consoleMemorySize);
    renderer->userConfig.developerMode = data[0] & 2;
    renderer->enhancementConfig.s2dex.framebufferFastPath = data[0] & 4;
    Interpreter& interpreter = renderer->interpreter;
    State* state = &renderer->state;
    state->setExtendedRDRAM(data[0] & 1);

    GBI table;
    lantern_fuzz::installMicrocode(table, data[0] >> 4, state);

    const uint32_t middle = listAddress + uint32_t(listBytes / 2);
    const uint32_t end = listAddress + uint32_t(listBytes);
    for (int frame = 0; frame < 2; frame++) {
        lantern_fuzz::resetJumps();
        interpreter.processDisplayLists(listAddress, reinterpret_cast<DisplayList*>(rdram.data() + listAddress));
        state->flush();
        interpreter.processRDPLists(listAddress, reinterpret_cast<DisplayList*>(rdram.data() + listAddress),
                                    reinterpret_cast<DisplayList*>(rdram.data() + middle));
        interpreter.processRDPLists(middle, reinterpret_cast<DisplayList*>(rdram.data() + middle),
                                    reinterpret_cast<DisplayList*>(rdram.data() + end));
        state->flush();
        replayLoads(*state);
        state->fullSync();
    }

    // The walk must leave the return stack balanced or empty it at the end.
    if (state->returnAddressStack.size() > State::maxReturnDepth) {
        std::abort();
    }
    return 0;
}
