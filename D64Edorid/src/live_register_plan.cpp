#include "live_register_plan.hpp"

#include "instruction_words.hpp"

#include <D64Edorid/operations.hpp>

#include <algorithm>

namespace D64Edorid::live {

namespace {

using native_emitter::Reg;
using r4300::InstrId;

// A use inside a loop counts as this many outside it, and inside a loop in
// a loop as this many squared.
constexpr int32_t loop_weight = 8;

constexpr Reg pool[] = {Reg::S2, Reg::S3, Reg::S4, Reg::C0, Reg::C1, Reg::C2, Reg::C3, Reg::R2, Reg::R3};
static_assert(std::size(pool) == pool_size && module_value_limit <= pool_size - 3);

// One operand of an instruction identity as the plan counts it: where its
// register number sits in the instruction word (or which fixed value it
// is), and for a float register how much of it the use takes.
struct FieldUse {
    enum class Kind : uint8_t { General, Fixed, FloatWord, FloatRawWord, FloatWhole };
    Kind kind = Kind::General;
    uint8_t shift = 0; // of the 5-bit field in the word
    uint8_t value = 0; // for Fixed
    bool read = false;
};

struct IdentityUses {
    std::array<FieldUse, 5> uses{};
    uint8_t count = 0;
    // The translation of the instruction calls something, and may call a
    // function of the module.
    bool calls = false;
    bool module_call = false;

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
            switch (kind) {
            case Operand::FdSingle:
            case Operand::FsSingle:
            case Operand::FtSingle:
                use.kind = FieldUse::Kind::FloatWord;
                break;
            case Operand::FdLow32:
            case Operand::FsLow32:
            case Operand::FtLow32:
                use.kind = FieldUse::Kind::FloatRawWord;
                break;
            default:
                use.kind = FieldUse::Kind::FloatWhole;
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

// The conversions the generated code leaves to a function of the runtime.
bool converts_by_call(UnaryOpType kind) {
    return (kind >= UnaryOpType::RoundWS && kind <= UnaryOpType::RoundLD) ||
           (kind >= UnaryOpType::CeilWS && kind <= UnaryOpType::FloorLD);
}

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
        uses.calls = converts_by_call(row.kind);
    }
    for (const auto& [id, row] : conditional_branch_ops) {
        IdentityUses& uses = table[static_cast<std::size_t>(id)];
        uses.add(row.inputs.sources[0], true);
        uses.add(row.inputs.sources[1], true);
        uses.calls = row.is_call;
        uses.module_call = row.is_call;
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
    // Traps compare rs with rt or an immediate.
    for (const InstrId id : {InstrId::teq, InstrId::tne, InstrId::tge, InstrId::tgeu, InstrId::tlt, InstrId::tltu}) {
        table[static_cast<std::size_t>(id)].add(Operand::GprRs, true);
        table[static_cast<std::size_t>(id)].add(Operand::GprRt, true);
    }
    for (const InstrId id :
         {InstrId::teqi, InstrId::tnei, InstrId::tgei, InstrId::tgeiu, InstrId::tlti, InstrId::tltiu}) {
        table[static_cast<std::size_t>(id)].add(Operand::GprRs, true);
    }
    for (const InstrId id :
         {InstrId::jal,  InstrId::jalr, InstrId::syscall, InstrId::break_, InstrId::mfc0, InstrId::mtc0, InstrId::cfc1,
          InstrId::ctc1, InstrId::teq,  InstrId::tne,     InstrId::tge,    InstrId::tgeu, InstrId::tlt,  InstrId::tltu,
          InstrId::teqi, InstrId::tnei, InstrId::tgei,    InstrId::tgeiu,  InstrId::tlti, InstrId::tltiu}) {
        table[static_cast<std::size_t>(id)].calls = true;
    }
    table[static_cast<std::size_t>(InstrId::jal)].module_call = true;
    // The control register reads write rt; the writes read it.
    for (const InstrId id : {InstrId::mfc0, InstrId::cfc1}) {
        table[static_cast<std::size_t>(id)].add(Operand::GprRt, false);
    }
    for (const InstrId id : {InstrId::mtc0, InstrId::ctc1}) {
        table[static_cast<std::size_t>(id)].add(Operand::GprRt, true);
    }
    return table;
}

const std::array<IdentityUses, r4300::instr_id_count>& identity_uses() {
    static const std::array<IdentityUses, r4300::instr_id_count> table = uses_by_identity();
    return table;
}

void count_instruction(const IdentityUses& of, const r4300::Instruction& instruction, int32_t weight,
                       FunctionUses& uses) {
    // A return reads nothing: it leaves the function, wherever ra points.
    if (instruction.id() == InstrId::jr && instruction.rs() == 31) {
        return;
    }
    if (of.calls) {
        uses.calls += weight;
        uses.makes_calls = true;
    }
    if (of.module_call) {
        uses.calls_module_functions = true;
    }
    const uint32_t word = instruction.word();
    for (std::size_t k = 0; k < of.count; k++) {
        const FieldUse& use = of.uses[k];
        const auto number = static_cast<std::size_t>((word >> use.shift) & 31);
        switch (use.kind) {
        case FieldUse::Kind::General:
            if (number == 0) {
                break;
            }
            uses.weight[number] += weight;
            (use.read ? uses.read : uses.written)[number] = true;
            break;
        case FieldUse::Kind::Fixed:
            uses.weight[use.value] += weight;
            (use.read ? uses.read : uses.written)[use.value] = true;
            break;
        case FieldUse::Kind::FloatRawWord:
            if (number % 2 != 0) {
                uses.float_through_pointer[number] = true;
            }
            [[fallthrough]];
        case FieldUse::Kind::FloatWord:
        case FieldUse::Kind::FloatWhole:
            uses.float_weight[number] += weight;
            if (use.kind == FieldUse::Kind::FloatWhole) {
                uses.float_whole[number] = true;
            }
            if (!use.read) {
                uses.float_written[number] = true;
            }
            break;
        }
    }
}

// Counts a function's uses into `uses` (which starts at none); a jump or
// branch out of it is a call (a tail call, to a function of the module as
// far as the plan knows), and a jump to itself waits in the runtime. The
// targets of calls go to `targets`.
void count_function(std::span<const r4300::Instruction> instructions, uint32_t vram, FunctionUses& uses,
                    std::vector<uint32_t>& targets) {
    const std::size_t n = instructions.size();
    const uint64_t end = uint64_t{vram} + 4 * uint64_t{n};
    // Loop depth by instruction: a branch back to an earlier instruction
    // closes a loop over everything from there to its delay slot. Code that
    // a conditional branch forward may skip runs less often than the code
    // around it: it counts half, or a quarter when skipped twice over.
    thread_local std::vector<int32_t> depth;
    thread_local std::vector<int32_t> skipped;
    depth.assign(n + 2, 0);
    skipped.assign(n + 2, 0);
    for (std::size_t i = 0; i < n; i++) {
        const r4300::Instruction& instruction = instructions[i];
        if (!instruction.is_branch() && instruction.id() != InstrId::j) {
            continue;
        }
        const uint32_t target = instruction.branch_target();
        if (target >= vram && target <= instruction.vram()) {
            depth[(target - vram) / 4] += 1;
            depth[std::min(i + 2, n + 1)] -= 1;
        } else if (target > instruction.vram() + 8 && target < end && instruction.id() != InstrId::b) {
            skipped[i + 2] += 1;
            skipped[(target - vram) / 4] -= 1;
        }
    }
    const std::array<IdentityUses, r4300::instr_id_count>& table = identity_uses();
    int32_t level = 0;
    int32_t skips = 0;
    for (std::size_t i = 0; i < n; i++) {
        level += depth[i];
        skips += skipped[i];
        const int32_t loops = level == 0 ? 1 : level == 1 ? loop_weight : loop_weight * loop_weight;
        const int32_t weight = std::max(1, loops >> std::min(skips, 2));
        const r4300::Instruction& instruction = instructions[i];
        const InstrId id = instruction.id();
        const IdentityUses& of = table[static_cast<std::size_t>(id)];
        count_instruction(of, instruction, weight, uses);
        if (id == InstrId::jr && instruction.rs() != 31) {
            uses.makes_calls = true; // a switch's error exit, or a call through the register
        }
        if (of.module_call) {
            targets.push_back(instruction.branch_target());
        } else if (instruction.is_branch() || id == InstrId::j) {
            const uint32_t target = instruction.branch_target();
            if (target < vram || target >= end) {
                uses.makes_calls = true;
                uses.calls_module_functions = true;
                uses.calls += weight;
                targets.push_back(target);
            } else if (target == instruction.vram() && (id == InstrId::j || id == InstrId::b)) {
                uses.makes_calls = true; // the thread waits in the runtime
            }
        }
    }
}

// The values that weigh more than `cost`, heaviest first (the lower
// number first among equals); `found` says how many, at most `count`.
template <std::size_t N>
std::array<int, N> heaviest(const std::array<int32_t, N>& weight, int32_t cost, std::size_t count, std::size_t& found) {
    std::array<int, N> chosen{};
    found = 0;
    for (std::size_t value = 0; value < N && count != 0; value++) {
        const int32_t w = weight[value];
        if (w <= cost || (found == count && w <= weight[static_cast<std::size_t>(chosen[found - 1])])) {
            continue;
        }
        // Into its place among the chosen, the lightest dropping out.
        std::size_t at = found < count ? found++ : found - 1;
        while (at > 0 && weight[static_cast<std::size_t>(chosen[at - 1])] < w) {
            chosen[at] = chosen[at - 1];
            at--;
        }
        chosen[at] = static_cast<int>(value);
    }
    return chosen;
}

ModuleRegisters choose_module_registers(const ModulePlan& plan) {
    std::array<int32_t, 32> score{};
    for (std::size_t f = 0; f + 1 < plan.first_instruction.size(); f++) {
        const FunctionUses& uses = plan.uses[f];
        const std::span<const r4300::Instruction> instructions = plan.function(f);
        const bool called =
            !instructions.empty() &&
            std::binary_search(plan.call_targets.begin(), plan.call_targets.end(), instructions.front().vram());
        if (!called && !uses.calls_module_functions) {
            continue;
        }
        for (std::size_t value = 1; value < 32; value++) {
            score[value] += uses.weight[value];
        }
    }
    // A value used only here and there would cost the functions that call
    // each other a register for little.
    const int32_t top = *std::max_element(score.begin(), score.end());
    std::size_t found = 0;
    const std::array<int, 32> values = heaviest(score, std::max(2, top / 16), module_value_limit, found);
    ModuleRegisters registers;
    for (std::size_t k = 0; k < found; k++) {
        registers.values[k] = static_cast<uint8_t>(values[k]);
        registers.host[static_cast<std::size_t>(values[k])] = pool[k];
    }
    registers.count = found;
    return registers;
}

} // namespace

std::span<const Reg> plan_registers_pool() { return pool; }

void plan_module(const Context& context, ModulePlan& plan) {
    plan.instructions.clear();
    plan.first_instruction.clear();
    plan.call_targets.clear();
    std::size_t total = 0;
    for (const Function& function : context.functions) {
        total += function.stubbed ? 0 : function.words.size();
    }
    plan.instructions.reserve(total);
    // Each function's uses start at none.
    plan.uses.assign(context.functions.size(), FunctionUses{});
    for (std::size_t f = 0; f < context.functions.size(); f++) {
        const Function& function = context.functions[f];
        const std::size_t first = plan.instructions.size();
        plan.first_instruction.push_back(first);
        if (!function.stubbed) {
            for (std::size_t i = 0; i < function.words.size(); i++) {
                plan.instructions.emplace_back(read_big_endian(function.words[i]),
                                               function.vram + 4 * static_cast<uint32_t>(i));
            }
        }
        count_function(std::span(plan.instructions).subspan(first), function.vram, plan.uses[f], plan.call_targets);
    }
    plan.first_instruction.push_back(plan.instructions.size());
    std::sort(plan.call_targets.begin(), plan.call_targets.end());
    plan.registers = choose_module_registers(plan);
}

RegisterPlan plan_registers(const FunctionUses& uses, const ModuleRegisters& module, int float_registers) {
    RegisterPlan plan;
    plan.makes_calls = uses.makes_calls;
    plan.calls_module_functions = uses.calls_module_functions;
    std::array<int32_t, value_count> weight = uses.weight;
    for (int value = 1; value < hi_value; value++) {
        plan.written[static_cast<std::size_t>(value)] = uses.written[static_cast<std::size_t>(value)];
    }
    plan.frame_slots = 0;
    for (const int value : {hi_value, lo_value, condition_flag_value}) {
        const auto v = static_cast<std::size_t>(value);
        plan.read[v] = uses.read[v];
        // Writes alone are dropped: they earn the value no register.
        if (!plan.read[v]) {
            weight[v] = 0;
        } else {
            plan.frame_slots = native_emitter::frame_slot_count;
        }
    }

    const int32_t cost = 1 + 2 * uses.calls;
    // The module values this function uses stay where they are; those it
    // does not use lend their registers when it calls no function of the
    // module, for a write and a read more.
    std::array<Reg, pool_size> free{};
    std::size_t free_count = 0;
    std::array<uint8_t, module_value_limit> lendable{};
    std::size_t lendable_count = 0;
    for (std::size_t k = 0; k < module.count; k++) {
        const int value = module.values[k];
        plan.host[static_cast<std::size_t>(value)] = module.host[static_cast<std::size_t>(value)];
        if (uses.weight[static_cast<std::size_t>(value)] != 0) {
            plan.kept[plan.kept_count] = static_cast<uint8_t>(value);
            plan.kept_is_module[plan.kept_count++] = true;
        } else if (!uses.calls_module_functions) {
            lendable[lendable_count++] = static_cast<uint8_t>(value);
        }
        weight[static_cast<std::size_t>(value)] = 0;
    }
    for (std::size_t k = module.count; k < pool_size; k++) {
        free[free_count++] = pool[k];
    }
    std::size_t found = 0;
    const std::array<int, value_count> values = heaviest(weight, cost, free_count + lendable_count, found);
    for (std::size_t k = 0; k < found; k++) {
        const auto value = static_cast<std::size_t>(values[k]);
        if (k < free_count) {
            plan.host[value] = free[k];
        } else if (weight[value] > cost + 2) {
            const uint8_t lent = lendable[k - free_count];
            plan.host[value] = module.host[lent];
            plan.host[lent].reset();
            plan.lent[plan.lent_count++] = lent;
        } else {
            break;
        }
        plan.kept[plan.kept_count] = static_cast<uint8_t>(value);
        plan.kept_is_module[plan.kept_count++] = false;
    }

    std::array<int32_t, 32> float_weight = uses.float_weight;
    for (std::size_t number = 0; number < 32; number++) {
        const bool neighbour_through_pointer =
            number % 2 == 0 && number + 1 < 32 && uses.float_through_pointer[number + 1];
        if (uses.float_through_pointer[number] || (uses.float_whole[number] && neighbour_through_pointer)) {
            float_weight[number] = 0;
        }
        plan.float_whole[number] = uses.float_whole[number];
        plan.float_written[number] = uses.float_written[number];
    }
    const std::array<int, 32> floats = heaviest(float_weight, cost, static_cast<std::size_t>(float_registers), found);
    for (std::size_t k = 0; k < found; k++) {
        plan.float_host[static_cast<std::size_t>(floats[k])] = static_cast<int>(k) + 1;
        plan.kept_floats[k] = static_cast<uint8_t>(floats[k]);
    }
    plan.kept_float_count = found;
    return plan;
}

} // namespace D64Edorid::live
