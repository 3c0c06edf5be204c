// One decoded R4300 instruction: its identity, its fields as the encoding
// holds them, and what the translator asks of it (branch targets, which
// register fields it writes, its text).
#pragma once

#include <r4300_decoder/instr_id.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace r4300 {

class Instruction {
public:
    // `word` is the instruction as the CPU reads it (big-endian bytes already
    // assembled into a value); `vram` is its address, which branch and jump
    // targets are relative to.
    Instruction(uint32_t word, uint32_t vram);

    InstrId id() const { return id_; }
    uint32_t word() const { return word_; }
    uint32_t vram() const { return vram_; }

    int rs() const { return static_cast<int>((word_ >> 21) & 31); }
    int rt() const { return static_cast<int>((word_ >> 16) & 31); }
    int rd() const { return static_cast<int>((word_ >> 11) & 31); }
    int sa() const { return static_cast<int>((word_ >> 6) & 31); }
    // Float registers share the positions of rt, rd and sa.
    int ft() const { return rt(); }
    int fs() const { return rd(); }
    int fd() const { return sa(); }
    // The coprocessor register of mfc0/mtc0 and the control register of
    // cfc1/ctc1 both sit in the rd position.
    int cop0_register() const { return rd(); }
    int cop1_control_register() const { return rd(); }
    uint16_t immediate() const { return static_cast<uint16_t>(word_); }

    bool is_valid() const { return id_ != InstrId::invalid; }
    // PC-relative branches, conditional or not (`b` included, `j` not).
    bool is_branch() const { return (properties_ & branch_property) != 0; }
    // Branches whose delay slot runs only when the branch is taken.
    bool is_branch_likely() const { return (properties_ & likely_property) != 0; }
    // The address a branch or a `j`/`jal` goes to; 0 for anything else.
    uint32_t branch_target() const {
        if ((properties_ & branch_property) != 0) {
            return vram_ + 4 + static_cast<uint32_t>(static_cast<int16_t>(immediate()) * 4);
        }
        if ((properties_ & jumps_property) != 0) {
            // A jump keeps the top four bits of its delay slot's address.
            return ((vram_ + 4) & 0xF0000000) | ((word_ & 0x03FFFFFF) << 2);
        }
        return 0;
    }
    // Whether the instruction writes the general register named by its rd or
    // rt field (float and coprocessor destinations do not count).
    bool modifies_rd() const { return (properties_ & writes_rd_property) != 0; }
    bool modifies_rt() const { return (properties_ & writes_rt_property) != 0; }

    std::string_view opcode_name() const;
    // The instruction as text: mnemonic, then its operands separated by
    // commas, registers by their o32 names, targets as absolute addresses.
    std::string disassemble() const;

    // The identity's properties, as the decoder's table gives them: kept
    // with the instruction, since the translator asks them of every one.
    static constexpr uint8_t branch_property = 1;
    static constexpr uint8_t likely_property = 2;
    static constexpr uint8_t jumps_property = 4;
    static constexpr uint8_t writes_rd_property = 8;
    static constexpr uint8_t writes_rt_property = 16;

private:
    uint32_t word_;
    uint32_t vram_;
    InstrId id_;
    uint8_t properties_;
};

// The mnemonic of an identity ("add.s", "break", ".word" for `invalid`).
std::string_view instr_id_name(InstrId id);

} // namespace r4300
