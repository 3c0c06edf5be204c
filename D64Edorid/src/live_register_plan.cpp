#include "live_register_plan.hpp"

#include "instruction_words.hpp"

#include <D64Edorid/operations.hpp>

#include <r4300_decoder/instruction.hpp>

#include <algorithm>
#include <vector>

namespace D64Edorid::live {

namespace {

using native_emitter::Reg;
using r4300::InstrId;

// A use inside a loop counts as this many outside one.
constexpr int64_t loop_weight = 8;

constexpr Reg pool[] = {Reg::S2, Reg::S3, Reg::S4, Reg::C0, Reg::C1, Reg::C2, Reg::R2, Reg::R3};

// One operand of an instruction identity as the plan counts it: where its
// register number sits in the instruction word (or which fixed value it
// is), and for a float register whether the use keeps it a word of its own.
struct FieldUse {
    enum class Kind : uint8_t { General, Fixed, FloatWord, FloatOddExcluded, FloatOther };
    Kind kind = Kind::General;
    uint8_t shift = 0; // of the 5-bit field in the word
    uint8_t value = 0; // for Fixed
    bool read = false;
};

struct IdentityUses {
    std::array<FieldUse, 5> uses{};
    uint8_t count = 0;
    bool call = false;

    void add(Operand kind, bool read) {
        FieldUse use;
        use.read = read;
        switch (kind) {
        case Operand::GprRd:
            use.shift = 11;
            break;
        case Operand::GprRs:
            use.shift = 21;
            break;
        case Operand::GprRt:
            use.shift = 16;
            break;
        case Operand::HiReg:
            use = {FieldUse::Kind::Fixed, 0, hi_value, read};
            break;
        case Operand::LoReg:
            use = {FieldUse::Kind::Fixed, 0, lo_value, read};
            break;
        case Operand::CondFlag:
            use = {FieldUse::Kind::Fixed, 0, condition_flag_value, read};
            break;
        default:
            if (!is_float_operand(kind)) {
                return;
            }
            use.kind = FieldUse::Kind::FloatOther;
            switch (kind) {
            case Operand::FdSingle:
            case Operand::FsSingle:
            case Operand::FtSingle:
                use.kind = FieldUse::Kind::FloatWord;
                break;
            // The raw word of an odd register goes through the odd-register
            // pointer, which may reach another register's slot.
            case Operand::FdLow32:
            case Operand::FsLow32:
            case Operand::FtLow32:
                use.kind = FieldUse::Kind::FloatOddExcluded;
                break;
            default:
                break;
            }
            const bool fd = kind == Operand::FdSingle || kind == Operand::FdDouble || kind == Operand::FdLow32 ||
                            kind == Operand::FdHigh32 || kind == Operand::FdRaw64;
            const bool fs = kind == Operand::FsSingle || kind == Operand::FsDouble || kind == Operand::FsLow32 ||
                            kind == Operand::FsHigh32 || kind == Operand::FsRaw64;
            use.shift = fd ? 6 : fs ? 11 : 16;
        }
        uses[count++] = use;
    }
};

struct Uses {
    std::array<int64_t, value_count> weight{};
    std::array<bool, value_count> read{};
    std::array<bool, value_count> written{};
    std::array<int64_t, 32> float_weight{};
    // Float registers used otherwise than as a word of their own.
    std::array<bool, 32> float_excluded{};
    int64_t calls = 0;
};

// What each instruction identity reads and writes, from the operation
// tables: looked up once per identity rather than once per instruction.
std::array<IdentityUses, r4300::instr_id_count> uses_by_identity() {
    std::array<IdentityUses, r4300::instr_id_count> table{};
    for (const auto& [id, row] : binary_ops) {
        IdentityUses& uses = table[static_cast<std::size_t>(id)];
        uses.add(row.dest, false);
        uses.add(row.inputs.sources[0], true);
        uses.add(row.inputs.sources[1], true);
    }
    for (const auto& [id, row] : unary_ops) {
        IdentityUses& uses = table[static_cast<std::size_t>(id)];
        uses.add(row.dest, false);
        uses.add(row.src, true);
    }
    for (const auto& [id, row] : conditional_branch_ops) {
        IdentityUses& uses = table[static_cast<std::size_t>(id)];
        uses.add(row.inputs.sources[0], true);
        uses.add(row.inputs.sources[1], true);
        uses.call = row.is_call;
    }
    for (const auto& [id, row] : store_ops) {
        IdentityUses& uses = table[static_cast<std::size_t>(id)];
        uses.add(row.value, true);
        uses.add(Operand::GprRs, true);
    }
    for (const InstrId id : {InstrId::mult, InstrId::multu, InstrId::dmult, InstrId::dmultu, InstrId::div,
                             InstrId::divu, InstrId::ddiv, InstrId::ddivu}) {
        IdentityUses& uses = table[static_cast<std::size_t>(id)];
        uses.add(Operand::GprRs, true);
        uses.add(Operand::GprRt, true);
        uses.add(Operand::HiReg, false);
        uses.add(Operand::LoReg, false);
    }
    for (const InstrId id : {InstrId::jr, InstrId::jalr}) {
        table[static_cast<std::size_t>(id)].add(Operand::GprRs, true);
    }
    for (const InstrId id : {InstrId::jal, InstrId::jalr, InstrId::syscall, InstrId::break_, InstrId::mfc0,
                             InstrId::mtc0, InstrId::cfc1, InstrId::ctc1}) {
        table[static_cast<std::size_t>(id)].call = true;
    }
    // The control register reads write rt.
    for (const InstrId id : {InstrId::mfc0, InstrId::cfc1}) {
        table[static_cast<std::size_t>(id)].add(Operand::GprRt, false);
    }
    return table;
}

void count_uses(const r4300::Instruction& instruction, int64_t weight, Uses& uses) {
    static const std::array<IdentityUses, r4300::instr_id_count> table = uses_by_identity();
    const IdentityUses& of = table[static_cast<std::size_t>(instruction.id())];
    if (of.call) {
        uses.calls += weight;
    }
    for (std::size_t k = 0; k < of.count; k++) {
        const FieldUse& use = of.uses[k];
        const auto number = static_cast<std::size_t>((instruction.word() >> use.shift) & 31);
        switch (use.kind) {
        case FieldUse::Kind::General:
            if (number != 0) {
                uses.weight[number] += weight;
                uses.written[number] = uses.written[number] || !use.read;
            }
            break;
        case FieldUse::Kind::Fixed:
            uses.weight[use.value] += weight;
            uses.read[use.value] = uses.read[use.value] || use.read;
            break;
        case FieldUse::Kind::FloatOddExcluded:
            uses.float_excluded[number] = uses.float_excluded[number] || number % 2 != 0;
            uses.float_weight[number] += weight;
            break;
        case FieldUse::Kind::FloatOther:
            uses.float_excluded[number] = true;
            [[fallthrough]];
        case FieldUse::Kind::FloatWord:
            uses.float_weight[number] += weight;
            break;
        }
    }
}

// The values that weigh more than `cost`, heaviest first (the lower
// number first among equals); `found` says how many, at most `count`.
template <std::size_t N>
std::array<int, N> heaviest(const std::array<int64_t, N>& weight, int64_t cost, std::size_t count, std::size_t& found) {
    std::array<int, N> chosen{};
    found = 0;
    for (std::size_t value = 0; value < N; value++) {
        if (weight[value] > cost) {
            chosen[found++] = static_cast<int>(value);
        }
    }
    std::stable_sort(chosen.begin(), chosen.begin() + static_cast<std::ptrdiff_t>(found), [&](int a, int b) {
        return weight[static_cast<std::size_t>(a)] > weight[static_cast<std::size_t>(b)];
    });
    found = std::min(found, count);
    return chosen;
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
    for (int value = 1; value < hi_value; value++) {
        plan.written[static_cast<std::size_t>(value)] = uses.written[static_cast<std::size_t>(value)];
    }
    for (const int value : {hi_value, lo_value, condition_flag_value}) {
        plan.read[static_cast<std::size_t>(value)] = uses.read[static_cast<std::size_t>(value)];
        // Writes alone are dropped: they earn the value no register.
        if (!plan.read[static_cast<std::size_t>(value)]) {
            uses.weight[static_cast<std::size_t>(value)] = 0;
        }
    }

    const int64_t cost = 1 + 2 * uses.calls;
    for (std::size_t number = 0; number < 32; number++) {
        if (uses.float_excluded[number]) {
            uses.float_weight[number] = 0;
        }
    }
    std::size_t found = 0;
    const std::array<int, 32> floats =
        heaviest(uses.float_weight, cost, static_cast<std::size_t>(native_emitter::float_register_count), found);
    for (std::size_t k = 0; k < found; k++) {
        plan.float_host[static_cast<std::size_t>(floats[k])] = static_cast<int>(k) + 1;
        plan.kept_floats[k] = static_cast<uint8_t>(floats[k]);
    }
    plan.kept_float_count = found;
    static_assert(std::size(pool) == std::tuple_size_v<decltype(plan.kept)>);
    const std::array<int, value_count> values = heaviest(uses.weight, cost, std::size(pool), found);
    for (std::size_t k = 0; k < found; k++) {
        plan.host[static_cast<std::size_t>(values[k])] = pool[k];
        plan.kept[k] = static_cast<uint8_t>(values[k]);
    }
    plan.kept_count = found;
    return plan;
}

} // namespace D64Edorid::live
