// The cross objdump's listing of a fixture's code (`objdump -D -z -b binary
// -m mips:4300 -EB -M no-aliases`), the reference the instruction decoder is
// checked against.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace velmor_test {

struct ListedInstruction {
    uint32_t vram = 0;
    uint32_t word = 0;
    std::string text; // mnemonic, one space, operands as objdump writes them
};

// Throws std::runtime_error when the file cannot be read or holds no
// instruction lines.
std::vector<ListedInstruction> read_objdump_listing(const std::filesystem::path& path);

// The text the decoder gives for an instruction that objdump lists as
// `text`. Both write operands alike; they differ only where the decoder
// chooses other names:
// - word 0 is `nop`, `beq zero,zero` is `b`;
// - objdump's `neg`, `dneg`, `dnegu` and `dli` are the plain `sub`, `dsub`,
//   `dsubu` and `ori` from register 0;
// - objdump's `jalx` (a MIPS16 jump) is no instruction of the console's CPU,
//   and its `wait` is the generic coprocessor 0 operation `c0`;
// - addresses are 32 bits (objdump widens some to 64).
std::string decoder_text_for(uint32_t word, const std::string& text);

} // namespace velmor_test
