#include "live_register_plan.hpp"

#include "instruction_words.hpp"

#include <D64Edorid/operations.hpp>

#include <r4300_decoder/instruction.hpp>

#include <algorithm>
#include <numeric>
#include <vector>

namespace D64Edorid::live {

namespace {

using native_emitter::Reg;
using r4300::InstrId;

// A use inside a loop counts as this many outside one.
constexpr int64_t loop_weight = 8;

constexpr Reg pool[] = {Reg::S2, Reg::S3, Reg::S4, Reg::C0, Reg::C1, Reg::C2, Reg::R2, Reg::R3};

// The value an operand kind of an instruction names, if any.
std::optional<int> value_of(Operand kind, const r4300::Instruction& instruction) {
    switch (kind) {
    case Operand::GprRd: return instruction.rd();
    case Operand::GprRs: return instruction.rs();
    case Operand::GprRt: return instruction.rt();
    case Operand::HiReg: return hi_value;
    case Operand::LoReg: return lo_value;
    case Operand::CondFlag: return condition_flag_value;
    default: return std::nullopt;
    }
}

bool is_float_word(Operand kind) {
    switch (kind) {
    case Operand::FdSingle:
    case Operand::FsSingle:
    case Operand::FtSingle:
    case Operand::FdLow32:
    case Operand::FsLow32:
    case Operand::FtLow32: return true;
    default: return false;
    }
}

int float_number(Operand kind, const r4300::Instruction& instruction) {
    switch (kind) {
    case Operand::FdSingle:
    case Operand::FdDouble:
    case Operand::FdLow32:
    case Operand::FdHigh32:
    case Operand::FdRaw64: return instruction.fd();
    case Operand::FsSingle:
    case Operand::FsDouble:
    case Operand::FsLow32:
    case Operand::FsHigh32:
    case Operand::FsRaw64: return instruction.fs();
    default: return instruction.ft();
    }
}

struct Uses {
    std::array<int64_t, value_count> weight{};
    std::array<bool, value_count> read{};
    std::array<int64_t, 32> float_weight{};
    // Float registers used otherwise than as a word of their own.
    std::array<bool, 32> float_excluded{};
    int64_t calls = 0;

    void add_float(Operand kind, const r4300::Instruction& instruction, int64_t weight_of_use) {
        if (!is_float_operand(kind)) {
            return;
        }
        const int number = float_number(kind, instruction);
        const bool odd_word = number % 2 != 0 && (kind == Operand::FdLow32 || kind == Operand::FsLow32 ||
                                                  kind == Operand::FtLow32);
        if (!is_float_word(kind) || odd_word) {
            float_excluded[static_cast<std::size_t>(number)] = true;
        }
        float_weight[static_cast<std::size_t>(number)] += weight_of_use;
    }

    void add(std::optional<int> value, int64_t weight_of_use) {
        if (value && *value != 0) {
            weight[static_cast<std::size_t>(*value)] += weight_of_use;
        }
    }
    void add_read(std::optional<int> value, int64_t weight_of_use) {
        add(value, weight_of_use);
        if (value) {
            read[static_cast<std::size_t>(*value)] = true;
        }
    }
};


// What an instruction identity reads and writes, from the operation
// tables: looked up once per identity rather than once per instruction.
struct OperandUses {
    std::array<Operand, 3> written{};
    std::size_t written_count = 0;
    std::array<Operand, 3> read{};
    std::size_t read_count = 0;
    bool muldiv = false;
    bool call = false;

    void write(Operand kind) { written[written_count++] = kind; }
    void take(Operand kind) { read[read_count++] = kind; }
};

std::array<OperandUses, r4300::instr_id_count> operand_uses_by_identity() {
    std::array<OperandUses, r4300::instr_id_count> table{};
    for (const auto& [id, row] : binary_ops) {
        OperandUses& uses = table[static_cast<std::size_t>(id)];
        uses.write(row.dest);
        uses.take(row.inputs.sources[0]);
        uses.take(row.inputs.sources[1]);
    }
    for (const auto& [id, row] : unary_ops) {
        OperandUses& uses = table[static_cast<std::size_t>(id)];
        uses.write(row.dest);
        uses.take(row.src);
    }
    for (const auto& [id, row] : conditional_branch_ops) {
        OperandUses& uses = table[static_cast<std::size_t>(id)];
        uses.take(row.inputs.sources[0]);
        uses.take(row.inputs.sources[1]);
        uses.call = row.is_call;
    }
    for (const auto& [id, row] : store_ops) {
        OperandUses& uses = table[static_cast<std::size_t>(id)];
        uses.take(row.value);
        uses.take(Operand::GprRs);
    }
    for (const InstrId id : {InstrId::mult, InstrId::multu, InstrId::dmult, InstrId::dmultu, InstrId::div,
                             InstrId::divu, InstrId::ddiv, InstrId::ddivu}) {
        OperandUses& uses = table[static_cast<std::size_t>(id)];
        uses.muldiv = true;
        uses.take(Operand::GprRs);
        uses.take(Operand::GprRt);
    }
    for (const InstrId id : {InstrId::jr, InstrId::jalr}) {
        table[static_cast<std::size_t>(id)].take(Operand::GprRs);
    }
    for (const InstrId id : {InstrId::jal, InstrId::jalr, InstrId::syscall, InstrId::break_, InstrId::mfc0,
                             InstrId::mtc0, InstrId::cfc1, InstrId::ctc1}) {
        table[static_cast<std::size_t>(id)].call = true;
    }
    return table;
}

void count_uses(const r4300::Instruction& instruction, int64_t weight, Uses& uses) {
    static const std::array<OperandUses, r4300::instr_id_count> table = operand_uses_by_identity();
    const OperandUses& of = table[static_cast<std::size_t>(instruction.id())];
    if (of.call) {
        uses.calls += weight;
    }
    for (std::size_t k = 0; k < of.written_count; k++) {
        uses.add(value_of(of.written[k], instruction), weight);
        uses.add_float(of.written[k], instruction, weight);
    }
    for (std::size_t k = 0; k < of.read_count; k++) {
        uses.add_read(value_of(of.read[k], instruction), weight);
        uses.add_float(of.read[k], instruction, weight);
    }
    if (of.muldiv) {
        uses.add(hi_value, weight);
        uses.add(lo_value, weight);
    }
}

} // namespace

std::span<const Reg> plan_registers_pool() { return pool; }

RegisterPlan plan_registers(const Function& function) {
    std::vector<r4300::Instruction> instructions;
    instructions.reserve(function.words.size());
    for (std::size_t i = 0; i < function.words.size(); i++) {
        instructions.emplace_back(read_big_endian(function.words[i]), function.vram + 4 * static_cast<uint32_t>(i));
    }
    // A branch back to an earlier instruction of the function closes a
    // loop over everything from there to its delay slot.
    std::vector<int64_t> weight(instructions.size() + 1, 1);
    for (std::size_t i = 0; i < instructions.size(); i++) {
        const r4300::Instruction& instruction = instructions[i];
        if (!instruction.is_branch() && instruction.id() != InstrId::j) {
            continue;
        }
        const uint32_t target = instruction.branch_target();
        if (target < function.vram || target > instruction.vram()) {
            continue;
        }
        for (std::size_t k = (target - function.vram) / 4; k <= i + 1; k++) {
            weight[k] = loop_weight;
        }
    }
    Uses uses;
    for (std::size_t i = 0; i < instructions.size(); i++) {
        count_uses(instructions[i], weight[i], uses);
    }
    RegisterPlan plan;
    for (const int value : {hi_value, lo_value}) {
        plan.read[static_cast<std::size_t>(value)] = uses.read[static_cast<std::size_t>(value)];
        // Writes alone are dropped: they earn the value no register.
        if (!plan.read[static_cast<std::size_t>(value)]) {
            uses.weight[static_cast<std::size_t>(value)] = 0;
        }
    }

    const int64_t cost = 1 + 2 * uses.calls;
    std::array<int, 32> float_order;
    std::iota(float_order.begin(), float_order.end(), 0);
    std::stable_sort(float_order.begin(), float_order.end(), [&](int a, int b) {
        return uses.float_weight[static_cast<std::size_t>(a)] > uses.float_weight[static_cast<std::size_t>(b)];
    });
    int next_float = 1;
    for (const int number : float_order) {
        const auto n = static_cast<std::size_t>(number);
        if (next_float > native_emitter::float_register_count || uses.float_weight[n] <= cost) {
            break;
        }
        if (!uses.float_excluded[n]) {
            plan.float_host[n] = next_float++;
        }
    }

    std::array<int, value_count> order;
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return uses.weight[static_cast<std::size_t>(a)] > uses.weight[static_cast<std::size_t>(b)]; });
    std::size_t next = 0;
    for (const int value : order) {
        if (next == std::size(pool) || uses.weight[static_cast<std::size_t>(value)] <= cost) {
            break;
        }
        plan.host[static_cast<std::size_t>(value)] = pool[next++];
    }
    return plan;
}

} // namespace D64Edorid::live
