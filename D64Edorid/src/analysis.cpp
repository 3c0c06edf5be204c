// The analysis follows, instruction by instruction and without regard to
// branches, what each general register may hold: a `lui` value, an address
// plus an index, an entry loaded from a table. A `jr` through a register
// that holds a loaded table entry records a table, whose entries are then
// read from the code image. Unrecognised patterns are not failures: the
// register's state is cleared, and the `jr` stays an indirect jump.
#include <D64Edorid/analysis.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

namespace D64Edorid {

namespace {

using r4300::InstrId;

constexpr int gp = 28;
constexpr int sp = 29;
constexpr int ra = 31;

struct RegState {
    uint32_t lui_value = 0;
    int32_t addiu_offset = 0;
    uint32_t add_vram = 0;
    uint8_t index_reg = 0;
    uint32_t got_slot_offset = 0;
    bool has_lui = false;
    bool has_addiu = false;
    bool has_index = false;
    bool has_got_slot = false;
    uint32_t load_vram = 0;
    uint32_t load_add_vram = 0;
    uint32_t table_address = 0;
    uint8_t load_index_reg = 0;
    bool holds_entry = false;
    bool holds_got_entry = false;

    void invalidate() {
        has_lui = has_addiu = has_index = has_got_slot = false;
        holds_entry = holds_got_entry = false;
    }
};

using Registers = std::array<RegState, 32>;
using StackSlots = std::vector<RegState>;

// The stack slot of a word access through sp, or nothing (after a message)
// when the offset is misaligned or negative.
RegState* stack_slot(StackSlots& stack, uint16_t immediate, const char* access) {
    const int16_t offset = static_cast<int16_t>(immediate);
    if (offset % 4 != 0) {
        std::fprintf(stderr, "Invalid alignment on offset for %s: %d\n", access, offset);
        return nullptr;
    }
    if (offset < 0) {
        std::fprintf(stderr, "Negative offset for %s: %d\n", access, offset);
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(offset) / 4;
    if (index >= stack.size()) {
        stack.resize(index + 1);
    }
    return &stack[index];
}

void analyze_addu(const r4300::Instruction& instruction, Registers& registers) {
    const int rs = instruction.rs();
    const int rt = instruction.rt();
    const RegState rs_state = registers[rs];
    const RegState rt_state = registers[rt];
    RegState& rd = registers[instruction.rd()];
    // The state of `base` with the other register added as an index.
    const auto indexed = [&](const RegState& base, int index_register) {
        RegState state = base;
        state.add_vram = instruction.vram();
        state.index_reg = static_cast<uint8_t>(index_register);
        state.has_index = true;
        return state;
    };
    if (rs_state.has_got_slot != rt_state.has_got_slot) {
        rd = rs_state.has_got_slot ? indexed(rs_state, rt) : indexed(rt_state, rs);
        return;
    }
    if ((rs == gp || rt == gp) && rs_state.holds_got_entry != rt_state.holds_got_entry) {
        // A GOT-relative entry made absolute by adding gp.
        rd = rs_state.holds_got_entry ? rs_state : rt_state;
        return;
    }
    if (rs_state.has_lui == rt_state.has_lui) {
        rd = RegState{};
        return;
    }
    rd = rs_state.has_lui ? indexed(rs_state, rt) : indexed(rt_state, rs);
}

bool analyze_lw(const r4300::Instruction& instruction, Registers& registers, StackSlots& stack, bool section_uses_gp) {
    const int rs = instruction.rs();
    const uint16_t immediate = instruction.immediate();
    const RegState base = registers[rs];
    RegState& rt = registers[instruction.rt()];
    if (rs == sp) {
        const RegState* slot = stack_slot(stack, immediate, "lw from stack");
        if (slot == nullptr) {
            return false;
        }
        rt = *slot;
        return true;
    }
    if (base.has_lui && base.has_index) {
        int32_t offset = static_cast<int16_t>(immediate);
        if (immediate == 0) {
            offset = base.addiu_offset;
        } else if (base.has_addiu) {
            // Both an addiu and a load offset: not a pattern of table code.
            rt = RegState{};
            return true;
        }
        rt = RegState{};
        rt.load_vram = instruction.vram();
        rt.load_add_vram = base.add_vram;
        rt.load_index_reg = base.index_reg;
        rt.table_address = base.lui_value + static_cast<uint32_t>(offset);
        rt.holds_entry = true;
        return true;
    }
    if (base.has_got_slot && base.has_index) {
        rt = RegState{};
        rt.load_vram = instruction.vram();
        rt.load_add_vram = base.add_vram;
        rt.load_index_reg = base.index_reg;
        rt.got_slot_offset = base.got_slot_offset;
        rt.table_address = immediate;
        rt.holds_got_entry = true;
        return true;
    }
    rt = RegState{};
    if (rs == gp && section_uses_gp) {
        rt.got_slot_offset = immediate;
        rt.has_got_slot = true;
    }
    return true;
}

void analyze_jr(const r4300::Instruction& instruction, const Registers& registers, FunctionStats& stats) {
    const RegState& target = registers[instruction.rs()];
    if (instruction.rs() == ra || (!target.holds_entry && !target.holds_got_entry)) {
        return;
    }
    JumpTable table;
    table.vram = target.table_address;
    table.index_reg = target.load_index_reg;
    table.load_vram = target.load_vram;
    table.add_vram = target.load_add_vram;
    table.jump_vram = instruction.vram();
    if (!target.holds_entry) {
        table.got_slot_offset = target.got_slot_offset;
    }
    stats.tables.push_back(std::move(table));
}

bool analyze_instruction(const r4300::Instruction& instruction, FunctionStats& stats, Registers& registers,
                         StackSlots& stack, bool section_uses_gp) {
    switch (instruction.id()) {
    case InstrId::lui: {
        RegState& rt = registers[instruction.rt()];
        rt = RegState{};
        rt.lui_value = uint32_t{instruction.immediate()} << 16;
        rt.has_lui = true;
        return true;
    }
    case InstrId::addiu: {
        const RegState source = registers[instruction.rs()];
        RegState& rt = registers[instruction.rt()];
        if (source.has_addiu) {
            rt = RegState{};
            return true;
        }
        rt = source;
        rt.addiu_offset = static_cast<int16_t>(instruction.immediate());
        rt.has_addiu = true;
        return true;
    }
    case InstrId::addu:
        analyze_addu(instruction, registers);
        return true;
    case InstrId::or_:
    case InstrId::daddu: {
        RegState& rd = registers[instruction.rd()];
        if (instruction.rs() == 0) {
            rd = registers[instruction.rt()];
        } else if (instruction.rt() == 0) {
            rd = registers[instruction.rs()];
        } else {
            rd.invalidate();
        }
        return true;
    }
    case InstrId::lw:
        return analyze_lw(instruction, registers, stack, section_uses_gp);
    case InstrId::sw: {
        if (instruction.rs() != sp) {
            return true;
        }
        RegState* slot = stack_slot(stack, instruction.immediate(), "sw to stack");
        if (slot == nullptr) {
            return false;
        }
        *slot = registers[instruction.rt()];
        return true;
    }
    case InstrId::jr:
        analyze_jr(instruction, registers, stats);
        return true;
    default:
        if (instruction.modifies_rd()) {
            registers[instruction.rd()].invalidate();
        }
        if (instruction.modifies_rt()) {
            registers[instruction.rt()].invalidate();
        }
        return true;
    }
}

// The big-endian word at a file offset of the code image, if it lies inside.
std::optional<uint32_t> image_word(const std::vector<uint8_t>& image, uint64_t offset) {
    if (offset + 4 > image.size()) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(image[offset]) << 24 | static_cast<uint32_t>(image[offset + 1]) << 16 |
           static_cast<uint32_t>(image[offset + 2]) << 8 | image[offset + 3];
}

// The section that holds the table, which may be another than the
// function's: compilers put tables in read-only data, and a mod's sections
// are placed apart from each other. The switch finds its entry relative to
// that section's placed address. A table in no section of the context
// (such as one of the game's, seen from its rebuilt code) is taken to lie in
// the function's section.
void place_table(const Context& context, const Function& function, JumpTable& table, uint64_t& end) {
    for (std::size_t s = 0; s < context.sections.size(); s++) {
        const Section& section = context.sections[s];
        const uint64_t section_end = uint64_t{section.ram_addr} + section.size;
        if (table.vram < section.ram_addr || table.vram >= section_end) {
            continue;
        }
        table.section_index = static_cast<uint16_t>(s);
        table.rom = table.vram - section.ram_addr + section.rom_addr;
        end = std::min(end, section_end);
        return;
    }
    table.section_index = function.section_index;
    table.rom = table.vram + function.rom - function.vram;
}

void report_empty_table(const JumpTable& table) {
    std::printf("Failed to determine size of jump table at 0x%08X for instruction at 0x%08X\n", table.vram,
                table.jump_vram);
}

// Without a jump through a register other than ra no table can turn up:
// only the stack accesses are checked, as the full analysis checks them.
bool check_stack_accesses(std::span<const r4300::Instruction> instructions) {
    StackSlots none; // stays empty: only a refused offset reaches it
    for (const r4300::Instruction& instruction : instructions) {
        const InstrId id = instruction.id();
        if ((id == InstrId::lw || id == InstrId::sw) && instruction.rs() == sp) {
            const int16_t offset = static_cast<int16_t>(instruction.immediate());
            if ((offset % 4 != 0 || offset < 0) &&
                stack_slot(none, instruction.immediate(), id == InstrId::lw ? "lw from stack" : "sw to stack") ==
                    nullptr) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool analyze_function(const Context& context, const Function& function,
                      std::span<const r4300::Instruction> instructions, FunctionStats& stats) {
    if (std::none_of(instructions.begin(), instructions.end(), [](const r4300::Instruction& instruction) {
            return instruction.id() == InstrId::jr && instruction.rs() != ra;
        })) {
        return check_stack_accesses(instructions);
    }
    const Section& section = context.sections[function.section_index];
    const bool section_uses_gp = section.gp_address.has_value();
    Registers registers{};
    // Kept by the thread from one function to the next.
    thread_local StackSlots stack;
    stack.clear();
    for (const r4300::Instruction& instruction : instructions) {
        if (!analyze_instruction(instruction, stats, registers, stack, section_uses_gp)) {
            return false;
        }
    }

    // A GOT entry holds the table's offset inside the section.
    if (section_uses_gp) {
        for (JumpTable& table : stats.tables) {
            if (!table.got_slot_offset) {
                continue;
            }
            const uint32_t got_entry_offset =
                function.rom + (*section.gp_address + *table.got_slot_offset - function.vram);
            const auto got_entry = image_word(context.rom, got_entry_offset);
            if (!got_entry) {
                // Without its GOT entry the table has no place, so no targets.
                report_empty_table(table);
                return false;
            }
            table.vram += section.ram_addr + *got_entry;
        }
    }
    if (stats.tables.empty()) {
        return true;
    }
    std::stable_sort(stats.tables.begin(), stats.tables.end(),
                     [](const JumpTable& a, const JumpTable& b) { return a.vram < b.vram; });

    const uint64_t function_end = uint64_t{function.vram} + 4 * uint64_t{function.words.size()};
    for (std::size_t i = 0; i < stats.tables.size(); i++) {
        JumpTable& table = stats.tables[i];
        // A table ends where the next one starts, and within its section.
        uint64_t end = i + 1 < stats.tables.size() ? stats.tables[i + 1].vram : 0xFFFFFFFF;
        place_table(context, function, table, end);
        for (uint64_t address = table.vram, offset = table.rom; address < end; address += 4, offset += 4) {
            auto entry = image_word(context.rom, offset);
            if (!entry) {
                break;
            }
            if (section_uses_gp && table.got_slot_offset) {
                *entry += *section.gp_address;
            }
            if (*entry < function.vram || *entry >= function_end) {
                break;
            }
            table.targets.push_back(*entry);
        }
        if (table.targets.empty()) {
            report_empty_table(table);
            return false;
        }
    }
    return true;
}

} // namespace D64Edorid
