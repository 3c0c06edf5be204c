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

bool is_call(InstrId id) {
    return id == InstrId::jal || id == InstrId::jalr || id == InstrId::bgezal || id == InstrId::bltzal ||
           id == InstrId::bgezall || id == InstrId::bltzall || id == InstrId::syscall || id == InstrId::break_ ||
           id == InstrId::mfc0 || id == InstrId::mtc0 || id == InstrId::cfc1 || id == InstrId::ctc1;
}

void count_uses(const r4300::Instruction& instruction, int64_t weight, Uses& uses) {
    const InstrId id = instruction.id();
    if (is_call(id)) {
        uses.calls += weight;
    }
    if (const auto row = binary_ops.find(id); row != binary_ops.end()) {
        uses.add(value_of(row->second.dest, instruction), weight);
        uses.add_float(row->second.dest, instruction, weight);
        for (const Operand source : row->second.inputs.sources) {
            uses.add_read(value_of(source, instruction), weight);
            uses.add_float(source, instruction, weight);
        }
        return;
    }
    if (const auto row = unary_ops.find(id); row != unary_ops.end()) {
        uses.add(value_of(row->second.dest, instruction), weight);
        uses.add_read(value_of(row->second.src, instruction), weight);
        uses.add_float(row->second.dest, instruction, weight);
        uses.add_float(row->second.src, instruction, weight);
        return;
    }
    if (const auto row = conditional_branch_ops.find(id); row != conditional_branch_ops.end()) {
        for (const Operand source : row->second.inputs.sources) {
            uses.add_read(value_of(source, instruction), weight);
        }
        return;
    }
    if (const auto row = store_ops.find(id); row != store_ops.end()) {
        uses.add(value_of(row->second.value, instruction), weight);
        uses.add_float(row->second.value, instruction, weight);
        uses.add(instruction.rs(), weight);
        return;
    }
    switch (id) {
    case InstrId::mult:
    case InstrId::multu:
    case InstrId::dmult:
    case InstrId::dmultu:
    case InstrId::div:
    case InstrId::divu:
    case InstrId::ddiv:
    case InstrId::ddivu:
        uses.add(instruction.rs(), weight);
        uses.add(instruction.rt(), weight);
        uses.add(hi_value, weight);
        uses.add(lo_value, weight);
        return;
    case InstrId::jr:
    case InstrId::jalr: uses.add(instruction.rs(), weight); return;
    default: return;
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
