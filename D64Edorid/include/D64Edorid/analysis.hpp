// Function analysis: finding a function's jump tables, the multi-way
// branches that compiled MIPS code makes of an indexed load from a table of
// code addresses followed by `jr`. Both absolute tables (address built with
// `lui`) and tables reached through a global offset table relative to gp are
// recognised.
#pragma once

#include <D64Edorid/context.hpp>

#include <r4300_decoder/instruction.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace D64Edorid {

struct JumpTable {
    uint32_t vram = 0;                       // the table's address
    uint8_t index_reg = 0;                   // the register that holds the index times 4
    uint32_t rom = 0;                        // file offset of the table in the code image
    uint32_t load_vram = 0;                  // the lw that reads the entry
    uint32_t add_vram = 0;                   // the addu that adds the index
    uint32_t jump_vram = 0;                  // the jr
    uint16_t section_index = 0;              // the section that holds the table
    std::optional<uint32_t> got_slot_offset; // present for tables reached through the GOT
    std::vector<uint32_t> targets;           // code addresses inside the function
};

struct FunctionStats {
    std::vector<JumpTable> tables; // by ascending vram once the analysis succeeded
};

// True when every instruction was analysed and every table found has at
// least one entry. `instructions` are the function's words, decoded in order.
bool analyze_function(const Context& context, const Function& function,
                      std::span<const r4300::Instruction> instructions, FunctionStats& stats);

} // namespace D64Edorid
