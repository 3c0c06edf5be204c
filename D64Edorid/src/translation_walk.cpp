// The walk visits the instructions in order. Every jump and branch emits its
// delay slot twice: inside the path that is taken, and again in place for
// code that falls through or branches to it. A likely branch's fall-through
// jumps over that second copy ("skip_N"); a call's taken path jumps past it
// to the label after the delay slot ("after_N").
#include "instruction_words.hpp"
#include "label_names.hpp"

#include <D64Edorid/analysis.hpp>
#include <D64Edorid/translation.hpp>

#include <r4300_decoder/instruction.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <span>

namespace D64Edorid {

namespace {

using r4300::InstrId;

// Relocation types as numbered by the MIPS ELF format: the 26-bit target field of j and jal, then
// the upper and lower halves of an address that is built by two instructions.
constexpr uint8_t reloc_jump_target = 4;
constexpr uint8_t reloc_high_16 = 5;
constexpr uint8_t reloc_low_16 = 6;
// Section indices at and above this are special (absolute, import, event).
constexpr uint32_t first_special_section = 65500;
// The return address register. A jr through it is translated as a return, and jalr is accepted
// only when it links to it.
constexpr int ra = 31;
// The Status register of coprocessor 0, the one register of it that mfc0 and mtc0 may name here.
constexpr int status_register = 12;
// The control and status register of the FPU, the one register that cfc1 and ctc1 may name here.
constexpr int fp_control_status = 31;

// The relocation that applies to one instruction, as the generators see it.
struct RelocationView {
    // Tells "no relocation at this address" from a relocation with type 0, which exists but needs
    // no work because the instruction already holds the right value. The section stays meaningful
    // in that second case, and calls use it.
    bool present = false;
    uint8_t type = 0;
    uint32_t section = 0;
    uint32_t offset = 0;
    std::optional<uint32_t> symbol; // import or event index, or reference symbol
};

// Both range tests rely on the order of the enum: the operands for fd, fs and ft of one width have
// to stay next to each other, with nothing else between them.
bool is_single(Operand operand) { return operand >= Operand::FdSingle && operand <= Operand::FtSingle; }
bool is_double(Operand operand) { return operand >= Operand::FdDouble && operand <= Operand::FtDouble; }

// How a call will be emitted. It is decided before the delay slot is written, and the call itself
// is emitted after it.
enum class CallKind { ReferenceSymbol, Lookup, Named, Function };

// A conditional trap is a branch into the runtime's trap handler: the same
// comparison of rs with rt or with the sign-extended immediate, over the
// whole 64-bit register, signed or unsigned as the instruction says.
std::optional<ConditionalBranchOp> trap_condition(InstrId id) {
    constexpr BinaryOperands registers{{UnaryOpType::NoOp, UnaryOpType::NoOp}, {Operand::GprRs, Operand::GprRt}};
    constexpr BinaryOperands signed_registers{{UnaryOpType::AsSigned64, UnaryOpType::AsSigned64},
                                              {Operand::GprRs, Operand::GprRt}};
    // The unsigned immediate forms use this row too: the immediate is still sign-extended, and
    // only the cast of rs is left out.
    constexpr BinaryOperands immediate{{UnaryOpType::NoOp, UnaryOpType::NoOp}, {Operand::GprRs, Operand::ImmSigned16}};
    constexpr BinaryOperands signed_immediate{{UnaryOpType::AsSigned64, UnaryOpType::NoOp},
                                              {Operand::GprRs, Operand::ImmSigned16}};
    switch (id) {
    case InstrId::teq:
        return ConditionalBranchOp{BinaryOpType::CmpEq, registers, false, false};
    case InstrId::tne:
        return ConditionalBranchOp{BinaryOpType::CmpNe, registers, false, false};
    case InstrId::tge:
        return ConditionalBranchOp{BinaryOpType::CmpGe, signed_registers, false, false};
    case InstrId::tgeu:
        return ConditionalBranchOp{BinaryOpType::CmpGe, registers, false, false};
    case InstrId::tlt:
        return ConditionalBranchOp{BinaryOpType::CmpLt, signed_registers, false, false};
    case InstrId::tltu:
        return ConditionalBranchOp{BinaryOpType::CmpLt, registers, false, false};
    case InstrId::teqi:
        return ConditionalBranchOp{BinaryOpType::CmpEq, immediate, false, false};
    case InstrId::tnei:
        return ConditionalBranchOp{BinaryOpType::CmpNe, immediate, false, false};
    case InstrId::tgei:
        return ConditionalBranchOp{BinaryOpType::CmpGe, signed_immediate, false, false};
    case InstrId::tgeiu:
        return ConditionalBranchOp{BinaryOpType::CmpGe, immediate, false, false};
    case InstrId::tlti:
        return ConditionalBranchOp{BinaryOpType::CmpLt, signed_immediate, false, false};
    case InstrId::tltiu:
        return ConditionalBranchOp{BinaryOpType::CmpLt, immediate, false, false};
    // An empty result means "not a conditional trap". The row index relies on this when it tries
    // every identity.
    default:
        return std::nullopt;
    }
}

// The code field of the register forms (bits 6-15 of an instruction of the
// SPECIAL group), which tells what the trap stands for (7: division by
// zero); the immediate forms have none.
uint32_t trap_code(const r4300::Instruction& instruction) {
    // An opcode field of zero marks the SPECIAL group. For 0x000001F4, a teq of two zero
    // registers, shifting right by 6 and masking gives code 7.
    return instruction.word() >> 26 == 0 ? (instruction.word() >> 6) & 0x3FF : 0;
}

// Multiplications and divisions, which write hi and lo alone.
bool is_multiply_or_divide(InstrId id) {
    switch (id) {
    case InstrId::mult:
    case InstrId::multu:
    case InstrId::dmult:
    case InstrId::dmultu:
    case InstrId::div:
    case InstrId::divu:
    case InstrId::ddiv:
    case InstrId::ddivu:
        return true;
    default:
        return false;
    }
}

// Used to find out whether an instruction is itself in a delay slot. The jumps are listed besides
// is_branch() so that each kind of transfer with a slot is covered.
bool has_delay_slot(const r4300::Instruction& instruction) {
    const InstrId id = instruction.id();
    return instruction.is_branch() || id == InstrId::j || id == InstrId::jal || id == InstrId::jr ||
           id == InstrId::jalr;
}

bool is_general_register(Operand operand) {
    return operand == Operand::GprRd || operand == Operand::GprRs || operand == Operand::GprRt;
}

// The operation rows by identity: every instruction looks its rows up.
struct RowIndex {
    // Keeps pointers into the tables instead of copies. They stay valid because the tables are
    // constant and an unordered_map does not move its elements.
    RowIndex() {
        for (const auto& [id, row] : binary_ops) {
            binary[static_cast<std::size_t>(id)] = &row;
        }
        for (const auto& [id, row] : unary_ops) {
            unary[static_cast<std::size_t>(id)] = &row;
        }
        for (const auto& [id, row] : conditional_branch_ops) {
            branch[static_cast<std::size_t>(id)] = &row;
        }
        for (const auto& [id, row] : store_ops) {
            store[static_cast<std::size_t>(id)] = &row;
        }
        // add and addu are listed although they have rows: one of them may be the addition of a
        // jump table, which needs a declaration before the row is emitted.
        for (const InstrId id :
             {InstrId::j,    InstrId::b,       InstrId::jal,    InstrId::jr,    InstrId::jalr,  InstrId::add,
              InstrId::addu, InstrId::syscall, InstrId::break_, InstrId::nop,   InstrId::mfc0,  InstrId::mtc0,
              InstrId::cfc1, InstrId::ctc1,    InstrId::mult,   InstrId::multu, InstrId::dmult, InstrId::dmultu,
              InstrId::div,  InstrId::divu,    InstrId::ddiv,   InstrId::ddivu}) {
            special[static_cast<std::size_t>(id)] = true;
        }
        // Conditional traps are found by asking trap_condition, so a trap added there needs no
        // entry in the list above.
        for (std::size_t id = 0; id < r4300::instr_id_count; id++) {
            special[id] = special[id] || trap_condition(static_cast<InstrId>(id)).has_value();
        }
    }

    std::array<const BinaryOp*, r4300::instr_id_count> binary{};
    std::array<const UnaryOp*, r4300::instr_id_count> unary{};
    std::array<const ConditionalBranchOp*, r4300::instr_id_count> branch{};
    std::array<const StoreOp*, r4300::instr_id_count> store{};
    // The identities the walk handles itself before looking at the rows.
    std::array<bool, r4300::instr_id_count> special{};
};

// Built on first use, which the language makes safe across threads. It must not be called while
// globals are still being initialised, since the tables it reads are globals of another source
// file.
const RowIndex& rows() {
    static const RowIndex index;
    return index;
}

// The name the function goes by in the generated code and in messages. A
// mod's symbol file names only the functions it exports: the others go by
// their section and linked address, which the mod's own link map shows.
const std::string& function_name(const Context& context, const Function& function, std::string& made) {
    // The result refers either to the function's own name or to the caller's buffer, so both have
    // to outlive it.
    if (!function.name.empty()) {
        return function.name;
    }
    // Built in place: the buffer is kept from one function to the next.
    made.assign(context.sections[function.section_index].name);
    made += "_func_";
    // Copies from the third character on, which leaves out the 0x prefix: section "ovl" and
    // address 0x80400120 give "ovl_func_80400120".
    made.append(hex_address(function.vram), 2);
    return made;
}

// Translates one function and is then thrown away. It keeps references to everything it is given,
// and its label lists live in buffers shared by the whole thread, so a second walk must not be
// started on the same thread before the first has ended.
class FunctionWalk {
public:
    FunctionWalk(const Generator& generator, const Context& context, std::size_t function_index, std::ostream& output,
                 std::span<std::vector<uint32_t>> static_funcs, bool tag_reference_relocs)
        : generator_(generator), context_(context), function_(context.functions[function_index]),
          function_index_(function_index), output_(output), static_funcs_(static_funcs),
          tag_reference_relocs_(tag_reference_relocs), relocs_(context.sections[function_.section_index].relocs),
          name_(function_name(context, function_, scratch_.made_name)), writes_text_(output.rdbuf() != nullptr) {
        // The buffers still hold the labels of the previous function. Clearing them keeps their
        // memory for this one.
        branch_labels_.clear();
        jump_table_loads_.clear();
    }

    bool run();

private:
    // False means the whole function has failed and the walk stops. The two reference parameters
    // tell run() what to emit around the following instruction.
    bool process_instruction(std::size_t i, bool indent, bool emit_link_branch, int link_branch_index,
                             std::size_t reloc_cursor, bool& needs_link_branch, bool& is_branch_likely);
    bool relocation_view(uint32_t vram, std::size_t reloc_cursor, RelocationView& view) const;
    // `handled` is separate from the result: true with handled unset means "no error, now try the
    // rows".
    bool dispatch(std::size_t i, InstrId id, const InstructionContext& ictx, const RelocationView& view,
                  int link_branch_index, std::size_t reloc_cursor, bool& needs_link_branch, bool& handled);
    bool emit_table_row(std::size_t i, InstrId id, const InstructionContext& ictx, const RelocationView& view,
                        int link_branch_index, std::size_t reloc_cursor, bool& needs_link_branch,
                        bool& is_branch_likely, bool& handled);
    bool process_delay_slot(std::size_t i, bool indent, int link_branch_index, std::size_t reloc_cursor);
    // Whether no label reaches the delay slot of the jump or branch at i (for
    // a generator that takes delay slots once).
    bool slot_unreached(std::size_t i) const;
    bool delay_slot_may_move(std::size_t i, const ConditionalBranchOp& branch, const InstructionContext& ictx) const;
    bool emit_branch_with_its_delay_slot(std::size_t i, const ConditionalBranchOp& branch,
                                         const InstructionContext& ictx, uint32_t target, int link_branch_index,
                                         std::size_t reloc_cursor);
    // `returns_past_slot_copy`: the call returns to the label after the
    // second copy of its delay slot (a tail call returns nowhere).
    bool emit_call(std::size_t i, uint32_t target, bool returns_past_slot_copy, bool indent, const RelocationView& view,
                   int link_branch_index, std::size_t reloc_cursor, bool& needs_link_branch);
    bool emit_branch_target(std::size_t i, uint32_t target, const RelocationView& view, int link_branch_index,
                            std::size_t reloc_cursor, bool& needs_link_branch);
    bool emit_jump(std::size_t i, const RelocationView& view, int link_branch_index, std::size_t reloc_cursor,
                   bool& needs_link_branch);
    bool emit_jump_register(std::size_t i, int link_branch_index, std::size_t reloc_cursor);
    void emit_link_jump(bool needs_link_branch, int link_branch_index);
    void emit_float_checks(std::initializer_list<Operand> outputs, std::initializer_list<Operand> inputs,
                           const InstructionContext& ictx, bool fr_check, bool nan_check);
    // Text for a generator of source text; a stream that takes none (a
    // live translation's, which has no buffer) costs nothing.
    void write(std::string_view text) {
        if (writes_text_) {
            output_ << text;
        }
    }
    bool inside_function(uint32_t vram) const {
        // The first test keeps the subtraction from wrapping, and comparing a distance avoids
        // computing an end address that could overflow. A function of 4 words at 0x80001000
        // contains 0x8000100C but not 0x80001010.
        return vram >= function_.vram && vram - function_.vram < 4 * function_.words.size();
    }

    // Buffers kept by the thread from one function to the next.
    struct Scratch {
        std::string made_name;
        std::vector<r4300::Instruction> decoded;
        std::vector<uint32_t> branch_labels;
        std::vector<uint32_t> jump_table_loads;
    };
    static Scratch& scratch() {
        // One set of buffers per thread, so functions can be translated on several threads without
        // locking these.
        thread_local Scratch buffers;
        return buffers;
    }

    // Declared first because members are initialised in the order of declaration: the name and the
    // label lists below use the scratch buffers, and the relocations use function_. Reordering
    // these members would read references that are not set yet.
    Scratch& scratch_ = scratch();
    const Generator& generator_;
    const Context& context_;
    const Function& function_;
    std::size_t function_index_;
    std::ostream& output_;
    std::span<std::vector<uint32_t>> static_funcs_;
    bool tag_reference_relocs_;
    const std::vector<Reloc>& relocs_;
    const std::string& name_;
    // Looked up once in the constructor; the stream's buffer should not be attached or removed
    // during the walk.
    const bool writes_text_;
    const bool checks_floats_ = generator_.checks_floats();
    const RowIndex& rows_ = rows();

    // Views either the generator's own decoded instructions or scratch_.decoded, so neither may
    // change until the walk ends.
    std::span<const r4300::Instruction> instructions_;
    // Set by a branch that took its delay slot along: the walk skips it.
    bool delay_slot_moved_ = false;
    std::vector<uint32_t>& branch_labels_ = scratch_.branch_labels; // sorted once all are known
    std::vector<uint32_t>& jump_table_loads_ = scratch_.jump_table_loads;
    FunctionStats stats_;
};

// Gathers all labels first and then emits the instructions in order. The labels have to be
// complete beforehand because a later branch can jump back to an earlier instruction, and because
// a delay slot may be moved only if nothing jumps to it. State from one instruction to the next is
// carried in the "previous_" flags.
bool FunctionWalk::run() {
    generator_.emit_function_start(name_, function_index_);
    if (context_.trace_mode) {
        write("    TRACE_ENTRY()\n");
    }
    // A stub gets its start and end with nothing between. Its words are not decoded, so they need
    // not be valid instructions.
    if (function_.stubbed) {
        generator_.emit_function_end();
        return true;
    }
    // Hooks are keyed by instruction index; -1 stands for the function's entry, ahead of the first
    // instruction and its label.
    if (const auto entry_hook = function_.function_hooks.find(-1); entry_hook != function_.function_hooks.end()) {
        write("    ");
        write(entry_hook->second);
        write("\n");
    }
    // The generator may already hold the function decoded. A different length means it does not,
    // and the words are then decoded here with their addresses counted up from the function's
    // start.
    instructions_ = generator_.decoded_instructions(function_index_);
    if (instructions_.size() != function_.words.size()) {
        scratch_.decoded.clear();
        for (std::size_t i = 0; i < function_.words.size(); i++) {
            scratch_.decoded.emplace_back(read_big_endian(function_.words[i]),
                                          function_.vram + 4 * static_cast<uint32_t>(i));
        }
        instructions_ = scratch_.decoded;
    }
    for (const r4300::Instruction& instruction : instructions_) {
        // j is named besides is_branch() because it needs a label as well. jal is left out: its
        // target is a function, not a place in this one.
        if (instruction.is_branch() || instruction.id() == InstrId::j) {
            branch_labels_.push_back(instruction.branch_target());
        }
    }
    if (!analyze_function(context_, function_, instructions_, stats_)) {
        std::fprintf(stderr, "Failed to analyze %s\n", name_.c_str());
        output_.clear();
        return false;
    }
    // Jump table targets are reached only through the switch, so no branch instruction has added
    // them. They have to be in the list before it is sorted.
    for (const JumpTable& table : stats_.tables) {
        jump_table_loads_.push_back(table.load_vram);
        branch_labels_.insert(branch_labels_.end(), table.targets.begin(), table.targets.end());
    }
    // Sorted and without duplicates, the list can be followed with one iterator during the walk
    // and searched by halves in slot_unreached. A duplicate would also emit the same label twice.
    std::sort(branch_labels_.begin(), branch_labels_.end());
    branch_labels_.erase(std::unique(branch_labels_.begin(), branch_labels_.end()), branch_labels_.end());

    // Labels below the function's start stand before no instruction of it:
    // they are left out, so each emitted label stands right before its own
    // instruction.
    auto next_label = std::lower_bound(branch_labels_.begin(), branch_labels_.end(), function_.vram);
    // Finds the first relocation at or after the function's start. This needs the section's
    // relocations to be sorted by address.
    std::size_t reloc_cursor = static_cast<std::size_t>(
        std::lower_bound(relocs_.begin(), relocs_.end(), function_.vram,
                         [](const Reloc& reloc, uint32_t vram) { return reloc.address < vram; }) -
        relocs_.begin());
    // Keeps the cursor on an element when the list is not empty. With 5 relocations that all lie
    // before the function it becomes 4; that one's address matches no instruction here, so it has
    // no effect.
    if (reloc_cursor == relocs_.size() && reloc_cursor != 0) {
        reloc_cursor--;
    }
    // Numbers for the skip and after labels, unique within the function. Each counter moves on
    // only once its label has been emitted, so a jump and its label see the same number.
    int skip_counter = 0;
    int link_branch_counter = 0;
    bool previous_needs_link_branch = false;
    bool previous_is_branch_likely = false;
    uint32_t vram = function_.vram;
    for (std::size_t i = 0; i < instructions_.size(); i++, vram += 4) {
        // This instruction is the delay slot of a likely branch that was not taken. The jump has
        // to come before the slot's own label: falling through skips the slot, while a branch to
        // that label still runs it.
        if (previous_is_branch_likely) {
            generator_.emit_goto(LabelName::skip(skip_counter));
        }
        while (next_label != branch_labels_.end() && *next_label < vram) {
            ++next_label; // not on an instruction boundary
        }
        if (next_label != branch_labels_.end() && *next_label == vram) {
            generator_.emit_label(LabelName::instruction(vram));
            ++next_label;
        }
        // Moves to the relocation at or after this instruction but stops at the last one, so the
        // index stays valid after the relocations run out.
        while (reloc_cursor + 1 < relocs_.size() && relocs_[reloc_cursor].address < vram) {
            reloc_cursor++;
        }
        bool needs_link_branch = false;
        bool is_branch_likely = false;
        // The link flag belongs to the previous instruction: if that was a call, the after label
        // is placed behind this one, its delay slot.
        if (!process_instruction(i, false, previous_needs_link_branch, link_branch_counter, reloc_cursor,
                                 needs_link_branch, is_branch_likely)) {
            std::fprintf(stderr, "Error in dideveiling %s, clearing output file\n", name_.c_str());
            output_.clear();
            return false;
        }
        // Ends the part that the jump above leaves out, just behind the slot.
        if (previous_is_branch_likely) {
            write("    ");
            generator_.emit_label(LabelName::skip(skip_counter));
            skip_counter++;
        }
        if (previous_needs_link_branch) {
            link_branch_counter++;
        }
        previous_is_branch_likely = is_branch_likely;
        previous_needs_link_branch = needs_link_branch;
        // The slot has been emitted together with its branch and no label points to it, so it is
        // passed over. The likely flag is dropped too, because there is no second copy left to
        // jump over.
        if (delay_slot_moved_) {
            delay_slot_moved_ = false;
            previous_is_branch_likely = false;
            i++;
            vram += 4;
        }
    }
    generator_.emit_function_end();
    return true;
}

// Emits one instruction, from the main loop or as the copy of a delay slot inside a jump. Hook,
// comment and relocation come first, then the special cases, then the rows. `indent` adds a level
// for code inside an if block; `emit_link_branch` puts the after label behind the instruction.
bool FunctionWalk::process_instruction(std::size_t i, bool indent, bool emit_link_branch, int link_branch_index,
                                       std::size_t reloc_cursor, bool& needs_link_branch, bool& is_branch_likely) {
    // Reset here so that instructions which set neither leave a clear answer.
    needs_link_branch = false;
    is_branch_likely = false;
    const r4300::Instruction& instruction = instructions_[i];
    const uint32_t vram = instruction.vram();
    InstrId id = instruction.id();

    // A hook on a delay slot is written with each copy of the slot, so it runs on whichever path
    // executes the instruction.
    if (const auto hook = function_.function_hooks.empty() ? function_.function_hooks.end()
                                                           : function_.function_hooks.find(static_cast<int32_t>(i));
        hook != function_.function_hooks.end()) {
        write("    ");
        write(hook->second);
        write("\n");
        if (indent) {
            write("    ");
        }
    }
    write("    ");
    generator_.emit_comment(InstructionComment(instruction));

    // The load of a jump-table entry computes the entry's address instead:
    // the switch reads the entry itself.
    if (!jump_table_loads_.empty() &&
        std::find(jump_table_loads_.begin(), jump_table_loads_.end(), vram) != jump_table_loads_.end()) {
        // lw and addiu have the same operands: both write rt and take rs plus the signed
        // immediate. So the change of identity alone turns the load into its address, and a
        // relocation of the low half still applies.
        id = InstrId::addiu;
    }

    RelocationView view;
    if (!relocation_view(vram, reloc_cursor, view)) {
        return false;
    }
    if (indent) {
        write("    ");
    }

    InstructionContext ictx;
    ictx.rd = instruction.rd();
    ictx.rs = instruction.rs();
    ictx.rt = instruction.rt();
    ictx.sa = instruction.sa();
    ictx.fd = instruction.fd();
    ictx.fs = instruction.fs();
    ictx.ft = instruction.ft();
    ictx.fcr = instruction.cop1_control_register();
    ictx.immediate = instruction.immediate();
    // Operands are tagged as references only if the caller asked for it and the relocation still
    // names a symbol.
    ictx.reloc_is_reference = view.symbol.has_value() && tag_reference_relocs_;
    ictx.reloc_kind = view.type;
    ictx.reloc_section = view.section;
    ictx.reloc_offset = view.offset;

    bool handled = false;
    // The special cases come first but may decline, as add does, and then the row below is used.
    if (rows_.special[static_cast<std::size_t>(id)] &&
        !dispatch(i, id, ictx, view, link_branch_index, reloc_cursor, needs_link_branch, handled)) {
        return false;
    }
    if (!handled && !emit_table_row(i, id, ictx, view, link_branch_index, reloc_cursor, needs_link_branch,
                                    is_branch_likely, handled)) {
        return false;
    }
    if (!handled) {
        std::fprintf(stderr, "Unhandled instruction: %.*s\n", static_cast<int>(r4300::instr_id_name(id).size()),
                     r4300::instr_id_name(id).data());
        return false;
    }
    // A call's taken path jumps here, past the copy of the delay slot just written, which it has
    // already run.
    if (emit_link_branch) {
        write("    ");
        generator_.emit_label(LabelName::after(link_branch_index));
    }
    return true;
}

// Fills the view for the instruction at vram. A missing relocation is success and leaves the view
// empty; the one failure is a symbol index outside its list.
bool FunctionWalk::relocation_view(uint32_t vram, std::size_t reloc_cursor, RelocationView& view) const {
    // The empty test has to come first, since the cursor is then 0 and there is no element to look
    // at.
    if (relocs_.empty() || relocs_[reloc_cursor].address != vram) {
        return true;
    }
    const Reloc& reloc = relocs_[reloc_cursor];
    const uint16_t target = reloc.target_section;
    view.present = true;
    view.section = target;
    if (reloc.reference_symbol) {
        // Import and event indices come from the symbol file unchecked: one
        // outside its list must not reach a generator.
        if ((target == SectionImport && reloc.symbol_index >= context_.import_symbols.size()) ||
            (target == SectionEvent && reloc.symbol_index >= context_.event_symbols.size())) {
            std::fprintf(stderr, "Invalid symbol index %u in relocation at 0x%08X in %s\n", reloc.symbol_index, vram,
                         name_.c_str());
            return false;
        }
        view.type = reloc.type;
        view.offset = reloc.target_section_offset;
        // For other relocation types the view carries no symbol, so the instruction is treated as
        // not naming one.
        if (reloc.type == reloc_jump_target || reloc.type == reloc_high_16 || reloc.type == reloc_low_16) {
            view.symbol = reloc.symbol_index;
            // A section number outside the list counts as fixed. Import and event numbers would
            // fall under this too, which is why the condition below excludes them.
            const bool fixed_reference =
                target == SectionAbsolute ||
                (target < context_.reference_sections.size() ? !context_.reference_sections[target].relocatable : true);
            // Only the two address halves are dropped. A jump target keeps its symbol even in a
            // fixed section, because the call is emitted by symbol and not by address.
            if (reloc.type != reloc_jump_target && target != SectionImport && target != SectionEvent &&
                !context_.treat_reference_sections_as_relocatable && fixed_reference) {
                // The instruction already holds the right address.
                view.type = 0;
                view.symbol.reset();
            }
        }
    } else if (target == SectionAbsolute || target >= context_.sections.size() ||
               !context_.sections[target].relocatable) {
        // The target is in one of the context's own sections and does not move, or is no such
        // section at all, so the instruction's bits are already final. `present` and the section
        // stay set, as emit_call resolves the target in that section.
        view.type = 0;
        view.offset = 0;
    } else {
        view.type = reloc.type;
        view.offset = reloc.target_section_offset;
    }
    // Applied last, after the tests above have used the section number found in the relocation.
    // The generators and emit_call see the replacement.
    if (const auto redirect = context_.section_redirects.find(static_cast<uint16_t>(view.section));
        redirect != context_.section_redirects.end()) {
        view.section = redirect->second;
    }
    return true;
}

// Handles what a single row cannot describe: jumps, calls, system instructions, multiplication and
// division, and traps. Jumps decide here whether their delay slot moves along with them.
bool FunctionWalk::dispatch(std::size_t i, InstrId id, const InstructionContext& ictx, const RelocationView& view,
                            int link_branch_index, std::size_t reloc_cursor, bool& needs_link_branch, bool& handled) {
    const r4300::Instruction& instruction = instructions_[i];
    const uint32_t vram = instruction.vram();
    handled = true;
    if (is_multiply_or_divide(id)) {
        generator_.emit_muldiv(id, ictx.rs, ictx.rt);
        return true;
    }
    switch (id) {
    // After these the code goes on past the delay slot's own copy, which
    // only a label can reach otherwise.
    case InstrId::j:
    case InstrId::b:
        // A jump to itself is emitted as a pause without its delay slot. The slot then has to stay
        // in its own place, so it is not marked as moved.
        delay_slot_moved_ = slot_unreached(i) && instruction.branch_target() != vram;
        return emit_jump(i, view, link_branch_index, reloc_cursor, needs_link_branch);
    case InstrId::jal:
        // With the slot moved there is no second copy behind the call, so the call can simply fall
        // through and needs no after label.
        delay_slot_moved_ = slot_unreached(i);
        return emit_call(i, instruction.branch_target(), !delay_slot_moved_, false, view, link_branch_index,
                         reloc_cursor, needs_link_branch);
    case InstrId::jr:
        delay_slot_moved_ = slot_unreached(i);
        return emit_jump_register(i, link_branch_index, reloc_cursor);
    case InstrId::jalr:
        if (ictx.rd != ra) {
            std::fprintf(stderr, "Invalid return address reg for jalr: f%d\n", ictx.rd);
            return false;
        }
        delay_slot_moved_ = slot_unreached(i);
        needs_link_branch = !delay_slot_moved_;
        // The slot is written before the call because on MIPS it executes before control reaches
        // the target.
        if (!process_delay_slot(i, false, link_branch_index, reloc_cursor)) {
            return false;
        }
        generator_.emit_function_call_by_register(ictx.rs);
        emit_link_jump(needs_link_branch, link_branch_index);
        return true;
    case InstrId::add:
    case InstrId::addu:
        // The addend is declared before the addition is emitted: the addition's destination may be
        // the index register itself, and its value would then be gone.
        for (const JumpTable& table : stats_.tables) {
            if (table.add_vram == vram) {
                generator_.emit_jtbl_addend_declaration(table, table.index_reg);
            }
        }
        handled = false; // the table row follows
        return true;
    case InstrId::syscall:
        generator_.emit_syscall(vram);
        // The generated function ends at the syscall; what follows is reached through labels only.
        generator_.emit_return(context_, function_index_);
        return true;
    case InstrId::break_:
        generator_.emit_do_break(vram);
        return true;
    case InstrId::nop:
        // Ends the line that the comment started, as nothing else is written for it.
        write("\n");
        return true;
    case InstrId::mfc0:
        // Any other coprocessor 0 register makes the translation of the function fail rather than
        // be passed over.
        if (instruction.cop0_register() != status_register) {
            std::fprintf(stderr, "Unhandled cop0 register in mfc0: %d\n", instruction.cop0_register());
            return false;
        }
        generator_.emit_cop0_status_read(ictx.rt);
        return true;
    case InstrId::mtc0:
        if (instruction.cop0_register() != status_register) {
            std::fprintf(stderr, "Unhandled cop0 register in mtc0: %d\n", instruction.cop0_register());
            return false;
        }
        generator_.emit_cop0_status_write(ictx.rt);
        return true;
    case InstrId::cfc1:
        if (ictx.fcr != fp_control_status) {
            std::fprintf(stderr, "Invalid FP control register for cfc1: %d\n", ictx.fcr);
            return false;
        }
        generator_.emit_cop1_cs_read(ictx.rt);
        return true;
    case InstrId::ctc1:
        if (ictx.fcr != fp_control_status) {
            std::fprintf(stderr, "Invalid FP control register for ctc1: %d\n", ictx.fcr);
            return false;
        }
        generator_.emit_cop1_cs_write(ictx.rt);
        return true;
    default:
        // A trap is an if block around the call of the trap handler. It has no delay slot, and
        // when the condition is false the code goes on behind the block.
        if (const std::optional<ConditionalBranchOp> trap = trap_condition(id)) {
            generator_.emit_branch_condition(*trap, ictx);
            write("    ");
            generator_.emit_trap(vram, trap_code(instruction));
            write("    ");
            generator_.emit_branch_close();
            return true;
        }
        handled = false;
        return true;
    }
}

void FunctionWalk::emit_float_checks(std::initializer_list<Operand> outputs, std::initializer_list<Operand> inputs,
                                     const InstructionContext& ictx, bool fr_check, bool nan_check) {
    if (fr_check) {
        // The register mode matters for reading and for writing, so results and inputs are both
        // checked. Operands that are not float registers are passed over, for example the base
        // register of ldc1.
        for (const auto& group : {outputs, inputs}) {
            for (const Operand operand : group) {
                if (is_float_operand(operand)) {
                    generator_.emit_check_fr(operand_register(operand, ictx));
                }
            }
        }
    }
    // Inputs only: the result does not exist yet. Raw and integer operands are left out, since
    // their bits are not a floating-point value.
    if (nan_check) {
        for (const Operand operand : inputs) {
            if (is_single(operand) || is_double(operand)) {
                generator_.emit_check_nan(operand_register(operand, ictx), is_double(operand));
            }
        }
        // Starts a new line, so the operation itself does not share one with the checks.
        write("\n    ");
    }
}

// Emits an instruction from its row. The checks come before the operation, because the destination
// may be the same register as an input and would have replaced the value to be checked.
bool FunctionWalk::emit_table_row(std::size_t i, InstrId id, const InstructionContext& ictx, const RelocationView& view,
                                  int link_branch_index, std::size_t reloc_cursor, bool& needs_link_branch,
                                  bool& is_branch_likely, bool& handled) {
    handled = true;
    const std::size_t row = static_cast<std::size_t>(id);
    if (const BinaryOp* op = rows_.binary[row]) {
        if ((op->fr_check || op->nan_check) && checks_floats_) {
            emit_float_checks({op->dest}, {op->inputs.sources[0], op->inputs.sources[1]}, ictx, op->fr_check,
                              op->nan_check);
        }
        generator_.process_binary_op(*op, ictx);
        return true;
    }
    if (const UnaryOp* op = rows_.unary[row]) {
        if ((op->fr_check || op->nan_check) && checks_floats_) {
            emit_float_checks({op->dest}, {op->src}, ictx, op->fr_check, op->nan_check);
        }
        generator_.process_unary_op(*op, ictx);
        return true;
    }
    if (const ConditionalBranchOp* op = rows_.branch[row]) {
        const uint32_t target = instructions_[i].branch_target();
        // The form with a single copy of the slot needs a plain goto as the branch's effect. Calls
        // do not have that, and a target outside the function may turn into a tail call.
        if (!op->is_call && inside_function(target) && delay_slot_may_move(i, *op, ictx)) {
            return emit_branch_with_its_delay_slot(i, *op, ictx, target, link_branch_index, reloc_cursor);
        }
        // Opens the block of the taken path, which stays open until emit_branch_close. A call or
        // goto, with the delay slot ahead of it, goes in between.
        generator_.emit_branch_condition(*op, ictx);
        const bool emitted =
            op->is_call ? emit_call(i, target, true, false, view, link_branch_index, reloc_cursor, needs_link_branch)
                        : emit_branch_target(i, target, view, link_branch_index, reloc_cursor, needs_link_branch);
        if (!emitted) {
            return false;
        }
        generator_.emit_branch_close();
        // Tells run() to put the jump over the slot behind this block.
        is_branch_likely = op->is_likely;
        return true;
    }
    if (const StoreOp* op = rows_.store[row]) {
        // Store rows carry no check flag. Only the 64-bit float store needs the mode check; swc1
        // goes without one.
        if (op->kind == StoreOpType::StoreFprDword && checks_floats_) {
            generator_.emit_check_fr(ictx.ft);
        }
        generator_.process_store_op(*op, ictx);
        return true;
    }
    handled = false;
    return true;
}

// A branch within the function whose delay slot no label reaches: nothing
// but the branch runs that instruction, so its own place in the walk is
// left out (the walk skips it). A likely branch runs it in its block; any
// other branch runs it first, when it writes nothing the branch reads, and
// then jumps or falls through.
bool FunctionWalk::slot_unreached(std::size_t i) const {
    // The generator has to ask for moved slots and the slot has to exist. The branch must not be
    // in a delay slot itself, because it is then also emitted as part of the jump before it and
    // cannot decide what the walk skips. The search needs branch_labels_ to be sorted.
    return generator_.moves_delay_slots() && i + 1 < instructions_.size() &&
           !(i > 0 && has_delay_slot(instructions_[i - 1])) &&
           !std::binary_search(branch_labels_.begin(), branch_labels_.end(), instructions_[i + 1].vram());
}

// Decides whether the slot can be emitted once, together with its branch. It finds what the slot
// writes and compares that with what the branch reads.
bool FunctionWalk::delay_slot_may_move(std::size_t i, const ConditionalBranchOp& branch,
                                       const InstructionContext& ictx) const {
    if (!slot_unreached(i)) {
        return false;
    }
    const r4300::Instruction& slot = instructions_[i + 1];
    const std::size_t row = static_cast<std::size_t>(slot.id());
    std::optional<Operand> written;
    if (rows_.binary[row] != nullptr) {
        written = rows_.binary[row]->dest;
    } else if (rows_.unary[row] != nullptr) {
        written = rows_.unary[row]->dest;
    } else if (rows_.store[row] == nullptr && slot.id() != InstrId::nop && !is_multiply_or_divide(slot.id())) {
        // Jumps, traps and system register moves end up here and keep the form with two copies.
        // Multiplication, division, stores and nop pass, as they change no register that a branch
        // tests.
        return false; // not an operation of the tables
    }
    // In the likely form the slot stands inside the taken block, behind the comparison, so it may
    // write anything. Without a written operand there is nothing to compare.
    if (branch.is_likely || !written) {
        return true;
    }
    if (*written == Operand::CondFlag) {
        // A float compare in the slot would change the flag before bc1t or bc1f tests it. Branches
        // on general registers do not see it.
        return branch.inputs.sources[0] != Operand::CondFlag;
    }
    // Holds the slot's register numbers, since ictx describes the branch. The fields set here are
    // the ones that can name a destination.
    InstructionContext slot_fields;
    slot_fields.rd = slot.rd();
    slot_fields.rt = slot.rt();
    slot_fields.fd = slot.fd();
    slot_fields.fs = slot.fs();
    slot_fields.ft = slot.ft();
    if (!is_general_register(*written)) {
        return true;
    }
    // For "beq r8, r9" a slot that adds to r8 has to stay, because the comparison would see the
    // new value, while one that writes r10 may move. A write to register 0 has no effect and is
    // not a conflict.
    const int changed = operand_register(*written, slot_fields);
    for (const Operand source : branch.inputs.sources) {
        if (is_general_register(source) && changed != 0 && operand_register(source, ictx) == changed) {
            return false;
        }
    }
    return true;
}

bool FunctionWalk::emit_branch_with_its_delay_slot(std::size_t i, const ConditionalBranchOp& branch,
                                                   const InstructionContext& ictx, uint32_t target,
                                                   int link_branch_index, std::size_t reloc_cursor) {
    // Makes run() step over the slot's own place.
    delay_slot_moved_ = true;
    if (branch.is_likely) {
        generator_.emit_branch_condition(branch, ictx);
        if (!process_delay_slot(i, true, link_branch_index, reloc_cursor)) {
            return false;
        }
        write("        ");
        generator_.emit_goto(LabelName::instruction(target));
        generator_.emit_branch_close();
        return true;
    }
    // The slot runs whether or not the branch is taken, so a single copy ahead of the condition
    // serves both paths.
    if (!process_delay_slot(i, false, link_branch_index, reloc_cursor)) {
        return false;
    }
    write("    ");
    generator_.emit_branch_goto(branch, ictx, LabelName::instruction(target));
    return true;
}

// Emits the instruction after i as part of the jump at i. If i is the last instruction there is no
// slot, and nothing is written.
bool FunctionWalk::process_delay_slot(std::size_t i, bool indent, int link_branch_index, std::size_t reloc_cursor) {
    if (i + 1 >= instructions_.size()) {
        return true;
    }
    // The cursor may still be on the jump's own relocation. For a jal at 0x1000 and a slot at
    // 0x1004, each with one, it moves from the first to the second. The cursor is a copy, so the
    // position in run() is not changed.
    if (!relocs_.empty() && relocs_[reloc_cursor].address < instructions_[i].vram() + 4 &&
        reloc_cursor + 1 < relocs_.size()) {
        reloc_cursor++;
    }
    bool needs_link_branch = false;
    bool is_branch_likely = false;
    // No after label is asked for: it belongs to the slot's copy in the main walk, and emitting it
    // here would define it twice.
    return process_instruction(i + 1, indent, false, link_branch_index, reloc_cursor, needs_link_branch,
                               is_branch_likely);
}

void FunctionWalk::emit_link_jump(bool needs_link_branch, int link_branch_index) {
    if (needs_link_branch) {
        write("    ");
        generator_.emit_goto(LabelName::after(link_branch_index));
    }
}

// Works out what the call reaches, then writes the delay slot, the call and, if a second copy of
// the slot follows, the jump past it. Resolving comes first so that an unresolved target fails
// before the slot is written.
bool FunctionWalk::emit_call(std::size_t i, uint32_t target, bool returns_past_slot_copy, bool indent,
                             const RelocationView& view, int link_branch_index, std::size_t reloc_cursor,
                             bool& needs_link_branch) {
    if (returns_past_slot_copy) {
        needs_link_branch = true;
    }
    // A call to an event has no function to resolve: the slot runs and the event is triggered by
    // its index.
    if (view.present && view.section == SectionEvent && view.symbol) {
        if (indent) {
            write("    ");
        }
        if (!process_delay_slot(i, false, link_branch_index, reloc_cursor)) {
            return false;
        }
        write("    ");
        generator_.emit_trigger_event(*view.symbol);
        emit_link_jump(needs_link_branch, link_branch_index);
        return true;
    }

    CallKind kind = CallKind::Function;
    std::size_t matched_index = 0;
    std::string static_name;
    if (view.symbol) {
        if (view.type != reloc_jump_target) {
            std::fprintf(stderr, "Unsupported reloc type %d on jal instruction in %s\n", view.type, name_.c_str());
            return false;
        }
        // The relocation has to point at the very start of the symbol. A symbol at offset 0x100
        // with a relocation offset of 0x108 is refused, because the call is emitted by symbol and
        // the extra 8 would be lost.
        if (!context_.skip_reference_symbol_validation) {
            const bool is_import = view.section == SectionImport;
            const std::size_t count = is_import ? context_.import_symbols.size() : context_.reference_symbols.size();
            const bool matches = *view.symbol < count &&
                                 (is_import ? context_.import_symbols[*view.symbol].section_offset
                                            : context_.reference_symbols[*view.symbol].section_offset) == view.offset;
            if (!matches) {
                std::fprintf(stderr, "Function %s uses a MIPS_R_26 addend, which is not supported yet\n",
                             name_.c_str());
                return false;
            }
        }
        kind = CallKind::ReferenceSymbol;
    } else {
        // A direct call is resolved in the section its relocation names. Without one, or with one
        // of the special section numbers, the function's own section is used.
        const uint16_t section = view.present && view.section < first_special_section
                                     ? static_cast<uint16_t>(view.section)
                                     : function_.section_index;
        // The target is only an address, and several sections may share it. On a match,
        // matched_index receives the function's index.
        switch (resolve_jal(context_, section, target, matched_index)) {
        case JalResolutionResult::NoMatch:
            std::fprintf(stderr, "No function found for jal target: 0x%08X\n", target);
            return false;
        case JalResolutionResult::Match:
            kind = CallKind::Function;
            break;
        case JalResolutionResult::CreateStatic:
            if (function_.section_index >= static_funcs_.size()) {
                // No list to record the new function in: there is nothing
                // that the call could reach.
                std::fprintf(stderr, "No function found for jal target: 0x%08X\n", target);
                return false;
            }
            static_name = static_function_name(function_.section_index, target);
            // Hands the address to the caller, so that the function can be created under the name
            // used in the call. Two calls to the same target add it twice.
            static_funcs_[function_.section_index].push_back(target);
            kind = CallKind::Named;
            break;
        // More than one function could be meant, so the choice is left to a lookup by address when
        // the code runs. The message is left out if such lookups were asked for in general.
        case JalResolutionResult::Ambiguous:
            if (!context_.lookup_all_calls) {
                std::fprintf(stderr,
                             "[Info] Ambiguous jal target 0x%08X in function %s, falling back to function lookup\n",
                             target, name_.c_str());
            }
            kind = CallKind::Lookup;
            break;
        }
    }

    if (indent) {
        write("    ");
    }
    if (!process_delay_slot(i, false, link_branch_index, reloc_cursor)) {
        return false;
    }
    write("    ");
    switch (kind) {
    case CallKind::ReferenceSymbol:
        // The section and offset go along with the symbol, the section after any redirect.
        generator_.emit_function_call_reference_symbol(context_, static_cast<uint16_t>(view.section), *view.symbol,
                                                       view.offset);
        break;
    case CallKind::Lookup:
        generator_.emit_function_call_lookup(target);
        break;
    case CallKind::Named:
        generator_.emit_named_function_call(static_name);
        break;
    case CallKind::Function:
        generator_.emit_function_call(context_, matched_index);
        break;
    }
    emit_link_jump(needs_link_branch, link_branch_index);
    return true;
}

// Fills the taken block of a branch that is not a call: the delay slot and then the goto. A target
// that starts another known function becomes a call followed by a return.
bool FunctionWalk::emit_branch_target(std::size_t i, uint32_t target, const RelocationView& view, int link_branch_index,
                                      std::size_t reloc_cursor, bool& needs_link_branch) {
    if (!inside_function(target)) {
        if (context_.functions_by_vram.contains(target)) {
            std::printf("Tail call in %s to 0x%08X\n", name_.c_str(), target);
            // The call needs no after label, as the return behind it leaves the function before
            // the second copy of the slot could be reached.
            if (!emit_call(i, target, false, true, view, link_branch_index, reloc_cursor, needs_link_branch)) {
                return false;
            }
            write("    ");
            generator_.emit_return(context_, function_index_);
            return true;
        }
        std::fprintf(stderr, "[Warn] Function %s is branching outside of the function (to 0x%08X)\n", name_.c_str(),
                     target);
    }
    if (!process_delay_slot(i, true, link_branch_index, reloc_cursor)) {
        return false;
    }
    write("        ");
    generator_.emit_goto(LabelName::instruction(target));
    if (needs_link_branch) {
        write("        ");
        generator_.emit_goto(LabelName::after(link_branch_index));
    }
    return true;
}

// Handles j and b in three ways: a jump to itself pauses, a jump within the function is a goto,
// and a jump to the start of another function is a tail call.
bool FunctionWalk::emit_jump(std::size_t i, const RelocationView& view, int link_branch_index, std::size_t reloc_cursor,
                             bool& needs_link_branch) {
    const r4300::Instruction& instruction = instructions_[i];
    const uint32_t target = instruction.branch_target();
    if (target == instruction.vram()) {
        generator_.emit_pause_self();
        return true;
    }
    if (!inside_function(target)) {
        // A target that is no known function start fails the translation, unlike a conditional
        // branch, for which a warning is printed.
        if (!context_.functions_by_vram.contains(target)) {
            std::fprintf(stderr, "Unhandled branch in %s at 0x%08X to 0x%08X\n", name_.c_str(), instruction.vram(),
                         target);
            return false;
        }
        std::printf("[Info] Tail call in %s to 0x%08X\n", name_.c_str(), target);
        if (!emit_call(i, target, false, false, view, link_branch_index, reloc_cursor, needs_link_branch)) {
            return false;
        }
        generator_.emit_return(context_, function_index_);
        return true;
    }
    if (!process_delay_slot(i, false, link_branch_index, reloc_cursor)) {
        return false;
    }
    generator_.emit_goto(LabelName::instruction(target));
    return true;
}

// Tells apart the three uses of jr: a return through ra, a switch whose table the analysis found,
// and otherwise a call through a function pointer in tail position.
bool FunctionWalk::emit_jump_register(std::size_t i, int link_branch_index, std::size_t reloc_cursor) {
    const r4300::Instruction& instruction = instructions_[i];
    const int rs = instruction.rs();
    if (rs == ra) {
        if (!process_delay_slot(i, false, link_branch_index, reloc_cursor)) {
            return false;
        }
        generator_.emit_return(context_, function_index_);
        return true;
    }
    // Tables are matched by the address of their jump, so each jr finds its own even if a function
    // contains several switches.
    const auto table = std::find_if(stats_.tables.begin(), stats_.tables.end(),
                                    [&](const JumpTable& t) { return t.jump_vram == instruction.vram(); });
    if (table != stats_.tables.end()) {
        if (!process_delay_slot(i, false, link_branch_index, reloc_cursor)) {
            return false;
        }
        generator_.emit_switch(context_, *table, rs);
        // Case k is the position in the table, and entries with the same target each get a case of
        // their own.
        for (std::size_t k = 0; k < table->targets.size(); k++) {
            generator_.emit_case(static_cast<int>(k), LabelName::instruction(table->targets[k]));
        }
        // Covers an index outside the table and reports both the jump and the table address.
        generator_.emit_switch_error(instruction.vram(), table->vram);
        generator_.emit_switch_close();
        return true;
    }
    std::printf("[Info] Indirect tail call in %s\n", name_.c_str());
    if (!process_delay_slot(i, false, link_branch_index, reloc_cursor)) {
        return false;
    }
    // The called function returns to this one, which then returns at once, giving the effect of
    // the jump.
    generator_.emit_function_call_by_register(rs);
    generator_.emit_return(context_, function_index_);
    return true;
}

} // namespace

// The name is built only when it is asked for; until then a label is just a kind and a number.
std::string LabelName::text() const {
    switch (kind_) {
    case Kind::Instruction:
        return label_name(value_);
    case Kind::Skip:
        return skip_label_name(static_cast<int>(value_));
    case Kind::After:
        return after_label_name(static_cast<int>(value_));
    }
    // Reached by no listed kind; it gives the function a result on every path.
    return {};
}

// Turns an instruction into a line of its address and disassembly. Targets within a function are
// shown by label name, so that the comment matches the generated goto.
std::string InstructionComment::text() const {
    std::string text = instruction_.disassemble();
    const bool labelled = instruction_.is_branch() || instruction_.id() == InstrId::j;
    if (labelled || instruction_.id() == InstrId::jal) {
        // Finds the start of the last operand. If there is no space or comma, npos + 1 wraps to 0
        // and the whole text is replaced.
        const std::size_t target_start = text.find_last_of(" ,") + 1;
        text.replace(target_start, std::string::npos,
                     labelled ? label_name(instruction_.branch_target()) : hex_address(instruction_.branch_target()));
    }
    return hex_address(instruction_.vram()) + ": " + text;
}

// Translates the function at function_index, which must be a valid index as it is not checked.
// static_funcs_out is indexed by section and receives the addresses of functions that calls have
// newly discovered; if it has no list for the section, such a call fails the translation. On false
// the output may hold part of a function.
bool dideveile_function_custom(const Generator& generator, const Context& context, std::size_t function_index,
                               std::ostream& output_file, std::span<std::vector<uint32_t>> static_funcs_out,
                               bool tag_reference_relocs) {
    FunctionWalk walk(generator, context, function_index, output_file, static_funcs_out, tag_reference_relocs);
    return walk.run();
}

} // namespace D64Edorid
