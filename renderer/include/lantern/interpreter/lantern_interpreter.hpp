// Walks the console's command lists in console memory and hands each command
// to the handler that the current microcode's table assigns to its opcode:
// high-level display lists, which end only when a handler says so, and raw
// RDP command lists between two addresses, whose commands have fixed
// lengths and may be split across two lists.
#pragma once

#include "lantern/gbi/lantern_gbi.hpp"
#include "lantern/gbi/lantern_gbi_manager.hpp"
#include "lantern/interpreter/lantern_display_list.hpp"

#include <cstdint>

namespace Lantern {

class State;

class Interpreter {
public:
    State* state = nullptr;
    GBIManager gbiManager;
    GBI* currentGBI = nullptr;
    // The opcode reserved for the extended command set; 0 for none.
    uint8_t extendedOpcode = 0;
    GBIFunction extendedFunction = nullptr;
    uint32_t lastTextAddress = 0;
    uint32_t lastDataAddress = 0;

    Interpreter();

    void setup(State* state);
    // Makes the microcode at these addresses current; resetFromTask is true
    // when a graphics task starts, false when a display list loads it.
    void loadUCodeGBI(uint32_t textAddress, uint32_t dataAddress, bool resetFromTask);
    void processDisplayLists(uint32_t dlStartAddress, DisplayList* dl);
    // Walks raw RDP commands from dl up to dlEnd (exclusive).
    void processRDPLists(uint32_t dlStartAddress, DisplayList* dl, DisplayList* dlEnd);
    // How many of the commands after cursor, up to most, the walk would
    // reach with nothing run in between: it stops before a command outside
    // console memory and before one at which it looks at the frame's
    // budget. A handler may run such commands itself, moving the walk on
    // past them with takeCommands.
    uint32_t commandsAhead(const DisplayList* cursor, uint32_t most) const;
    // The handler the walk hands a command ahead to; null for one of the
    // extended command set, which the walk hands to its own function.
    GBIFunction handlerAhead(const DisplayList& command) const {
        const uint32_t opcode = command.w0 >> 24;
        return extendedOpcode != 0 && extendedOpcode == opcode ? nullptr : currentGBI->functions[opcode];
    }
    void takeCommands(DisplayList** cursor, uint32_t count) const;
};

} // namespace Lantern
