// Fuzz target for the display-list interpreter and the RSP and RDP state,
// with the libFuzzer entry point. The first input byte chooses the switches
// (extended RDRAM, developer mode); the rest is laid into a small console
// memory and walked twice: as a display list of the RDP commands plus a few
// RSP commands (matrices, inserts, segments, calls, branches and ends), and
// as a raw RDP list split in two submissions. The recorded texture loads are
// then replayed into TMEM. Nothing may read or write outside console memory
// or TMEM; the sanitizers catch any access that does.
#include "offline_renderer.hpp"

#include <lantern/gbi/lantern_gbi_rdp.hpp>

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
// Lists that loop forever are the game's business; the fuzzer stops them.
constexpr uint32_t maxJumps = 4096;

uint32_t jumps = 0;

void jump(State* state, DisplayList** dl) {
    if (++jumps > maxJumps) {
        *dl = nullptr;
        return;
    }
    const bool branch = (*dl)->p0(16, 1);
    if (!branch && !state->pushReturnAddress(*dl)) {
        return;
    }
    *dl = reinterpret_cast<DisplayList*>(state->fromRDRAM(state->rsp->fromSegmentedMasked((*dl)->w1))) - 1;
}

void endList(State* state, DisplayList** dl) { *dl = state->popReturnAddress(); }

void matrix(State* state, DisplayList** dl) {
    if ((*dl)->p0(23, 1)) {
        state->rsp->matrixFloat((*dl)->w1, uint8_t((*dl)->p0(0, 8)));
    } else {
        state->rsp->matrix((*dl)->w1, uint8_t((*dl)->p0(0, 8)));
    }
}

void popMatrix(State* state, DisplayList** dl) { state->rsp->popMatrix((*dl)->w1 >> 6); }

void moveWord(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    switch (c.p0(16, 8)) {
    case 0x00:
        state->rsp->insertMatrix(c.p0(0, 16), c.w1);
        break;
    case 0x06:
        state->rsp->setSegment(c.p0(0, 16) >> 2, c.w1);
        break;
    default:
        state->rsp->forceMatrix(c.w1);
        break;
    }
}

void extendedMatrix(State* state, DisplayList** dl) {
    const DisplayList& c = **dl;
    switch (c.p0(0, 4)) {
    case 0:
        state->rsp->setViewMatrixFloat(c.w1);
        break;
    case 1:
        state->rsp->setProjectionMatrixFloat(c.w1);
        break;
    case 2:
        state->rsp->matrixId(c.w1, c.p0(4, 1), c.p0(5, 1), true, 2, 2, 2, 2, 2, 0, 0, 2, 2, 1, 0, uint8_t(c.p0(6, 1)),
                             c.p0(7, 1), c.p0(8, 1));
        break;
    case 3:
        state->rsp->popMatrixId(uint8_t(c.p0(8, 8)), c.p0(4, 1));
        break;
    case 4:
        state->rsp->pushProjectionMatrix();
        break;
    case 5:
        state->rsp->popProjectionMatrix();
        break;
    default:
        state->rsp->addCurrentProjection(state->rsp->getCurrentProjectionType());
        break;
    }
}

void replayLoads(State& state) {
    RDP& rdp = *state.rdp;
    for (const LoadOperation& op : state.currentWorkload().drawData.loadOperations) {
        switch (op.type) {
        case LoadOperation::Type::Tile:
            rdp.loadTileOperation(op.tile, op.texture, false);
            break;
        case LoadOperation::Type::Block:
            rdp.loadBlockOperation(op.tile, op.texture, false);
            break;
        case LoadOperation::Type::TLUT:
            rdp.loadTLUTOperation(op.tile, op.texture, false);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // The list as host-order words, followed by an end-of-list command.
    std::vector<uint8_t> rdram(consoleMemorySize, 0);
    const std::size_t listBytes = std::min<std::size_t>(size - 1, consoleMemorySize - listAddress - 16) & ~std::size_t(7);
    std::memcpy(rdram.data() + listAddress, data + 1, listBytes);
    const uint32_t endCommand = 0xDF000000u;
    std::memcpy(rdram.data() + listAddress + listBytes, &endCommand, sizeof(endCommand));

    auto renderer = std::make_unique<lantern_test::OfflineRenderer>(rdram.data(), consoleMemorySize);
    renderer->userConfig.developerMode = data[0] & 2;
    Interpreter& interpreter = renderer->interpreter;
    State* state = &renderer->state;
    state->setExtendedRDRAM(data[0] & 1);

    GBI table;
    GBI_RDP::setup(&table, true);
    table.constants[F3DENUM::G_MTX_PROJECTION] = 0x04;
    table.constants[F3DENUM::G_MTX_LOAD] = 0x02;
    table.constants[F3DENUM::G_MTX_PUSH] = 0x01;
    table.functions[0xD8] = &popMatrix;
    table.functions[0xDA] = &matrix;
    table.functions[0xDB] = &moveWord;
    table.functions[0xDC] = &extendedMatrix;
    table.functions[0xDE] = &jump;
    table.functions[0xDF] = &endList;
    interpreter.currentGBI = &table;
    state->rsp->setGBI(&table);

    jumps = 0;
    interpreter.processDisplayLists(listAddress, reinterpret_cast<DisplayList*>(rdram.data() + listAddress));

    const uint32_t middle = listAddress + uint32_t(listBytes / 2);
    const uint32_t end = listAddress + uint32_t(listBytes);
    interpreter.processRDPLists(listAddress, reinterpret_cast<DisplayList*>(rdram.data() + listAddress),
                                reinterpret_cast<DisplayList*>(rdram.data() + middle));
    interpreter.processRDPLists(middle, reinterpret_cast<DisplayList*>(rdram.data() + middle),
                                reinterpret_cast<DisplayList*>(rdram.data() + end));
    replayLoads(*state);

    // The walk must leave the return stack balanced or empty it at the end.
    if (state->returnAddressStack.size() > State::maxReturnDepth) {
        std::abort();
    }
    return 0;
}
