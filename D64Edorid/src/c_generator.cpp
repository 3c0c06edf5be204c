// Each operation of the translation walk as source text. Writes to general
// register 0 are left out, as the processor drops them.
#include <D64Edorid/c_generator.hpp>
#include <D64Edorid/translation.hpp>

#include <fmt/format.h>

#include <stdexcept>

namespace D64Edorid {

namespace {

using r4300::InstrId;

// The function and infix texts of a two-input operation.
struct BinaryOpFields {
    const char* func_string;
    const char* infix_string;
};

BinaryOpFields c_op_fields(BinaryOpType type) {
    switch (type) {
    case BinaryOpType::AddWord:
        return {"ADD32", ""};
    case BinaryOpType::SubWord:
        return {"SUB32", ""};
    case BinaryOpType::AddDword:
    case BinaryOpType::AddS:
    case BinaryOpType::AddD:
        return {"", "+"};
    case BinaryOpType::SubDword:
    case BinaryOpType::SubS:
    case BinaryOpType::SubD:
        return {"", "-"};
    case BinaryOpType::MulS:
        return {"MUL_S", ""};
    case BinaryOpType::MulD:
        return {"MUL_D", ""};
    case BinaryOpType::DivS:
        return {"DIV_S", ""};
    case BinaryOpType::DivD:
        return {"DIV_D", ""};
    case BinaryOpType::BitAnd:
        return {"", "&"};
    case BinaryOpType::BitOr:
        return {"", "|"};
    case BinaryOpType::BitNor:
        return {"~", "|"};
    case BinaryOpType::BitXor:
        return {"", "^"};
    case BinaryOpType::SllWord:
        return {"S32", "<<"};
    case BinaryOpType::SllDword:
        return {"", "<<"};
    case BinaryOpType::SrlWord:
        return {"S32", ">>"};
    case BinaryOpType::SrlDword:
        return {"", ">>"};
    case BinaryOpType::SraWord:
        return {"S32", ">>"};
    case BinaryOpType::SraDword:
        return {"", ">>"};
    case BinaryOpType::CmpEq:
    case BinaryOpType::CmpEqS:
    case BinaryOpType::CmpEqD:
        return {"", "=="};
    case BinaryOpType::CmpNe:
        return {"", "!="};
    case BinaryOpType::CmpLt:
    case BinaryOpType::CmpLtS:
    case BinaryOpType::CmpLtD:
        return {"", "<"};
    case BinaryOpType::CmpLe:
    case BinaryOpType::CmpLeS:
    case BinaryOpType::CmpLeD:
        return {"", "<="};
    case BinaryOpType::CmpGt:
        return {"", ">"};
    case BinaryOpType::CmpGe:
        return {"", ">="};
    // The C library's quiet comparisons: true for unordered inputs when
    // negated.
    case BinaryOpType::CmpUnS:
    case BinaryOpType::CmpUnD:
        return {"isunordered", ""};
    case BinaryOpType::CmpUeqS:
    case BinaryOpType::CmpUeqD:
        return {"!islessgreater", ""};
    case BinaryOpType::CmpUltS:
    case BinaryOpType::CmpUltD:
        return {"!isgreaterequal", ""};
    case BinaryOpType::CmpUleS:
    case BinaryOpType::CmpUleD:
        return {"!isgreater", ""};
    case BinaryOpType::LoadDword:
        return {"LD", ""};
    case BinaryOpType::LoadWord:
        return {"MEM_W", ""};
    case BinaryOpType::LoadWordU:
        return {"MEM_WU", ""};
    case BinaryOpType::LoadHalf:
        return {"MEM_H", ""};
    case BinaryOpType::LoadHalfU:
        return {"MEM_HU", ""};
    case BinaryOpType::LoadByte:
        return {"MEM_B", ""};
    case BinaryOpType::LoadByteU:
        return {"MEM_BU", ""};
    case BinaryOpType::LoadDwordLeft:
        return {"do_ldl", ""};
    case BinaryOpType::LoadDwordRight:
        return {"do_ldr", ""};
    case BinaryOpType::LoadWordLeft:
        return {"do_lwl", ""};
    case BinaryOpType::LoadWordRight:
        return {"do_lwr", ""};
    case BinaryOpType::ConstFalse:
        return {"", ""};
    }
    return {"", ""};
}

std::string gpr_string(int reg) { return reg == 0 ? "0" : fmt::format("ctx->r{}", reg); }

std::string low32_string(int reg) {
    return reg % 2 == 0 ? fmt::format("ctx->f{}.u32l", reg) : fmt::format("ctx->f_odd[({} - 1) * 2]", reg);
}

std::string unsigned_reloc(const InstructionContext& ctx) {
    const char* prefix = ctx.reloc_is_reference ? "REF_" : "";
    switch (ctx.reloc_kind) {
    case 5:
        return fmt::format("{}RELOC_HI16({}, {:#X})", prefix, ctx.reloc_section, ctx.reloc_offset);
    case 6:
        return fmt::format("{}RELOC_LO16({}, {:#X})", prefix, ctx.reloc_section, ctx.reloc_offset);
    default:
        throw std::runtime_error(fmt::format("Unexpected reloc type {}\n", ctx.reloc_kind));
    }
}

std::string operand_string(Operand operand, const InstructionContext& ctx) {
    switch (operand) {
    case Operand::GprRd:
        return gpr_string(ctx.rd);
    case Operand::GprRs:
        return gpr_string(ctx.rs);
    case Operand::GprRt:
        return gpr_string(ctx.rt);
    case Operand::FdSingle:
        return fmt::format("ctx->f{}.fl", ctx.fd);
    case Operand::FsSingle:
        return fmt::format("ctx->f{}.fl", ctx.fs);
    case Operand::FtSingle:
        return fmt::format("ctx->f{}.fl", ctx.ft);
    case Operand::FdDouble:
        return fmt::format("ctx->f{}.d", ctx.fd);
    case Operand::FsDouble:
        return fmt::format("ctx->f{}.d", ctx.fs);
    case Operand::FtDouble:
        return fmt::format("ctx->f{}.d", ctx.ft);
    case Operand::FdLow32:
        return low32_string(ctx.fd);
    case Operand::FsLow32:
        return low32_string(ctx.fs);
    case Operand::FtLow32:
        return low32_string(ctx.ft);
    case Operand::FdHigh32:
    case Operand::FsHigh32:
    case Operand::FtHigh32:
        return "";
    case Operand::FdRaw64:
        return fmt::format("ctx->f{}.u64", ctx.fd);
    case Operand::FsRaw64:
        return fmt::format("ctx->f{}.u64", ctx.fs);
    case Operand::FtRaw64:
        return fmt::format("ctx->f{}.u64", ctx.ft);
    case Operand::ImmUnsigned16:
        return ctx.reloc_kind != 0 ? unsigned_reloc(ctx) : fmt::format("{:#X}", ctx.immediate);
    case Operand::ImmSigned16:
        return ctx.reloc_kind != 0 ? "(int16_t)" + unsigned_reloc(ctx)
                                   : fmt::format("{:#X}", static_cast<int16_t>(ctx.immediate));
    case Operand::ShiftAmount:
        return fmt::format("{}", ctx.sa);
    case Operand::ShiftAmountPlus32:
        return fmt::format("({} + 32)", ctx.sa);
    case Operand::CondFlag:
        return "c1cs";
    case Operand::HiReg:
        return "hi";
    case Operand::LoReg:
        return "lo";
    case Operand::ConstZero:
        return "0";
    }
    return "";
}

std::string converted(const std::string& x, UnaryOpType conversion) {
    switch (conversion) {
    case UnaryOpType::NoOp:
    case UnaryOpType::AsUnsigned64:
        return x;
    case UnaryOpType::SignExtend32:
        return "S32(" + x + ")";
    case UnaryOpType::ZeroExtend32:
        return "U32(" + x + ")";
    case UnaryOpType::AsSigned64:
        return "SIGNED(" + x + ")";
    // The shift is done unsigned: an immediate of 0x8000 or more shifted as
    // a C int would overflow it.
    case UnaryOpType::LuiShift:
        return "S32(U32(" + x + ") << 16)";
    case UnaryOpType::MaskShift5:
        return "(" + x + " & 31)";
    case UnaryOpType::MaskShift6:
        return "(" + x + " & 63)";
    case UnaryOpType::CastInt32:
        return "(int32_t)" + x;
    case UnaryOpType::NegateS:
    case UnaryOpType::NegateD:
        return "-" + x;
    case UnaryOpType::AbsS:
        return "fabsf(" + x + ")";
    case UnaryOpType::AbsD:
        return "fabs(" + x + ")";
    case UnaryOpType::SqrtS:
        return "sqrtf(" + x + ")";
    case UnaryOpType::SqrtD:
        return "sqrt(" + x + ")";
    case UnaryOpType::CvtSW:
        return "CVT_S_W(" + x + ")";
    case UnaryOpType::CvtWS:
        return "CVT_W_S(" + x + ")";
    case UnaryOpType::CvtDW:
        return "CVT_D_W(" + x + ")";
    case UnaryOpType::CvtWD:
        return "CVT_W_D(" + x + ")";
    case UnaryOpType::CvtDS:
        return "CVT_D_S(" + x + ")";
    case UnaryOpType::CvtSD:
        return "CVT_S_D(" + x + ")";
    case UnaryOpType::CvtDL:
        return "CVT_D_L(" + x + ")";
    case UnaryOpType::CvtLD:
        return "CVT_L_D(" + x + ")";
    case UnaryOpType::CvtSL:
        return "CVT_S_L(" + x + ")";
    case UnaryOpType::CvtLS:
        return "CVT_L_S(" + x + ")";
    case UnaryOpType::TruncWS:
        return "TRUNC_W_S(" + x + ")";
    case UnaryOpType::TruncWD:
        return "TRUNC_W_D(" + x + ")";
    case UnaryOpType::TruncLS:
        return "TRUNC_L_S(" + x + ")";
    case UnaryOpType::TruncLD:
        return "TRUNC_L_D(" + x + ")";
    // The console rounds halfway cases to the even integer, as the C
    // library's round functions do not.
    case UnaryOpType::RoundWS:
        return "ROUND_W_S(" + x + ")";
    case UnaryOpType::RoundWD:
        return "ROUND_W_D(" + x + ")";
    case UnaryOpType::RoundLS:
        return "ROUND_L_S(" + x + ")";
    case UnaryOpType::RoundLD:
        return "ROUND_L_D(" + x + ")";
    case UnaryOpType::CeilWS:
        return "S32(ceilf(" + x + "))";
    case UnaryOpType::CeilWD:
        return "S32(ceil(" + x + "))";
    case UnaryOpType::CeilLS:
        return "S64(ceilf(" + x + "))";
    case UnaryOpType::CeilLD:
        return "S64(ceil(" + x + "))";
    case UnaryOpType::FloorWS:
        return "S32(floorf(" + x + "))";
    case UnaryOpType::FloorWD:
        return "S32(floor(" + x + "))";
    case UnaryOpType::FloorLS:
        return "S64(floorf(" + x + "))";
    case UnaryOpType::FloorLD:
        return "S64(floor(" + x + "))";
    }
    return x;
}

bool is_const_zero(Operand operand, UnaryOpType conversion) {
    return operand == Operand::ConstZero && conversion == UnaryOpType::NoOp;
}

bool writes_zero_register(Operand operand, const InstructionContext& ctx) {
    return (operand == Operand::GprRd && ctx.rd == 0) || (operand == Operand::GprRs && ctx.rs == 0) ||
           (operand == Operand::GprRt && ctx.rt == 0);
}

} // namespace

std::string CGenerator::get_operand_string(Operand operand, UnaryOpType conversion, const InstructionContext& ctx) {
    return converted(operand_string(operand, ctx), conversion);
}

std::string CGenerator::get_binary_expr_string(BinaryOpType type, const BinaryOperands& operands,
                                               const InstructionContext& ctx, const std::string& output) {
    const std::string a = get_operand_string(operands.sources[0], operands.conversions[0], ctx);
    const std::string b = get_operand_string(operands.sources[1], operands.conversions[1], ctx);
    const BinaryOpFields fields = c_op_fields(type);
    const std::string_view func = fields.func_string;
    const std::string_view infix = fields.infix_string;
    const bool against_zero = is_const_zero(operands.sources[1], operands.conversions[1]);
    if (type == BinaryOpType::CmpEq && against_zero) {
        return "!" + a;
    }
    if (type == BinaryOpType::CmpNe && against_zero) {
        return a;
    }
    if (type == BinaryOpType::CmpLt && !against_zero && operands.sources[0] != Operand::FsSingle &&
        operands.sources[0] != Operand::FsDouble) {
        return fmt::format("{} {} {} ? 1 : 0", a, infix, b);
    }
    if (type >= BinaryOpType::LoadDwordLeft && type <= BinaryOpType::LoadWordRight) {
        return fmt::format("{}(rdram, {}, {}, {})", func, output, a, b);
    }
    if (func.empty() && !infix.empty()) {
        return fmt::format("{} {} {}", a, infix, b);
    }
    if (!func.empty() && !infix.empty()) {
        return fmt::format("{}({} {} {})", func, a, infix, b);
    }
    if (!func.empty()) {
        return fmt::format("{}({}, {})", func, a, b);
    }
    return type == BinaryOpType::ConstFalse ? "0" : "1";
}

void CGenerator::process_binary_op(const BinaryOp& op, const InstructionContext& ctx) const {
    if (writes_zero_register(op.dest, ctx)) {
        return;
    }
    const std::string output = get_operand_string(op.dest, UnaryOpType::NoOp, ctx);
    output_file << fmt::format("{} = {};\n", output, get_binary_expr_string(op.kind, op.inputs, ctx, output));
}

void CGenerator::process_unary_op(const UnaryOp& op, const InstructionContext& ctx) const {
    if (writes_zero_register(op.dest, ctx)) {
        return;
    }
    output_file << fmt::format("{} = {};\n", get_operand_string(op.dest, UnaryOpType::NoOp, ctx),
                               get_operand_string(op.src, op.kind, ctx));
}

void CGenerator::process_store_op(const StoreOp& op, const InstructionContext& ctx) const {
    const std::string base = get_operand_string(Operand::GprRs, UnaryOpType::NoOp, ctx);
    const std::string offset = get_operand_string(Operand::ImmSigned16, UnaryOpType::NoOp, ctx);
    const std::string value = get_operand_string(op.value, UnaryOpType::NoOp, ctx);
    switch (op.kind) {
    case StoreOpType::StoreDword:
    case StoreOpType::StoreFprDword:
        output_file << fmt::format("{}({}, {}, {});\n", "SD", value, offset, base);
        return;
    case StoreOpType::StoreWord:
    case StoreOpType::StoreFprWord:
        output_file << fmt::format("{}({}, {}) = {};\n", "MEM_W", offset, base, value);
        return;
    case StoreOpType::StoreHalf:
        output_file << fmt::format("{}({}, {}) = {};\n", "MEM_H", offset, base, value);
        return;
    case StoreOpType::StoreByte:
        output_file << fmt::format("{}({}, {}) = {};\n", "MEM_B", offset, base, value);
        return;
    case StoreOpType::StoreDwordLeft:
        output_file << fmt::format("{}(rdram, {}, {}, {});\n", "do_sdl", offset, base, value);
        return;
    case StoreOpType::StoreDwordRight:
        output_file << fmt::format("{}(rdram, {}, {}, {});\n", "do_sdr", offset, base, value);
        return;
    case StoreOpType::StoreWordLeft:
        output_file << fmt::format("{}(rdram, {}, {}, {});\n", "do_swl", offset, base, value);
        return;
    case StoreOpType::StoreWordRight:
        output_file << fmt::format("{}(rdram, {}, {}, {});\n", "do_swr", offset, base, value);
        return;
    }
    throw std::runtime_error("Unhandled store op");
}

void CGenerator::emit_function_start(const std::string& function_name, std::size_t) const {
    output_file << fmt::format("DIDEVE_FUNC void {}(uint8_t* rdram, dideve_context* ctx) {{\n"
                               "    uint64_t hi = 0, lo = 0, result = 0;\n"
                               "    int c1cs = 0;\n",
                               function_name);
}

void CGenerator::emit_function_end() const { output_file << ";}\n"; }

void CGenerator::emit_function_call_lookup(uint32_t addr) const {
    output_file << fmt::format("LOOKUP_FUNC(0x{:08X})(rdram, ctx);\n", addr);
}

void CGenerator::emit_function_call_by_register(int reg) const {
    output_file << fmt::format("LOOKUP_FUNC({})(rdram, ctx);\n", gpr_string(reg));
}

void CGenerator::emit_function_call_reference_symbol(const Context& context, uint16_t section_index,
                                                     std::size_t symbol_index, uint32_t) const {
    const auto name_in = [&](const auto& symbols) -> const std::string& {
        if (symbol_index >= symbols.size()) {
            throw std::runtime_error(
                fmt::format("Symbol {} of section {} does not exist", symbol_index, section_index));
        }
        return symbols[symbol_index].name;
    };
    const std::string& name = section_index == SectionEvent    ? name_in(context.event_symbols)
                              : section_index == SectionImport ? name_in(context.import_symbols)
                                                               : name_in(context.reference_symbols);
    output_file << fmt::format("{}(rdram, ctx);\n", name);
}

void CGenerator::emit_function_call(const Context& context, std::size_t function_index) const {
    output_file << fmt::format("{}(rdram, ctx);\n", context.functions[function_index].name);
}

void CGenerator::emit_named_function_call(const std::string& function_name) const {
    output_file << fmt::format("{}(rdram, ctx);\n", function_name);
}

void CGenerator::emit_goto(const LabelName& target) const {
    output_file << fmt::format("    goto {};\n", target.text());
}

void CGenerator::emit_label(const LabelName& label) const { output_file << fmt::format("{}:\n", label.text()); }

void CGenerator::emit_jtbl_addend_declaration(const JumpTable& jtbl, int reg) const {
    output_file << fmt::format("gpr jr_addend_{:08X} = {};\n", jtbl.jump_vram, gpr_string(reg));
}

void CGenerator::emit_branch_condition(const ConditionalBranchOp& op, const InstructionContext& ctx) const {
    output_file << fmt::format("if ({}) {{\n", get_binary_expr_string(op.test, op.inputs, ctx, ""));
}

void CGenerator::emit_branch_close() const { output_file << "}\n"; }

void CGenerator::emit_switch(const Context&, const JumpTable& jtbl, int) const {
    output_file << fmt::format("switch (jr_addend_{:08X} >> 2) {{\n", jtbl.jump_vram);
}

void CGenerator::emit_case(int case_index, const LabelName& target) const {
    output_file << fmt::format("case {}: goto {}; break;\n", case_index, target.text());
}

void CGenerator::emit_switch_error(uint32_t instr_vram, uint32_t jtbl_vram) const {
    output_file << fmt::format("default: switch_error(__func__, 0x{:08X}, 0x{:08X});\n", instr_vram, jtbl_vram);
}

void CGenerator::emit_switch_close() const { output_file << "}\n"; }

void CGenerator::emit_return(const Context& context, std::size_t) const {
    if (context.trace_mode) {
        output_file << "TRACE_RETURN()\n    ";
    }
    output_file << "return;\n";
}

void CGenerator::emit_check_fr(int fpr) const { output_file << fmt::format("CHECK_FR(ctx, {});\n    ", fpr); }

void CGenerator::emit_check_nan(int fpr, bool is_double) const {
    output_file << fmt::format("NAN_CHECK(ctx->f{}.{}); ", fpr, is_double ? "d" : "fl");
}

void CGenerator::emit_cop0_status_read(int reg) const {
    if (reg != 0) {
        output_file << fmt::format("{} = cop0_status_read(ctx);\n", gpr_string(reg));
    }
}

void CGenerator::emit_cop0_status_write(int reg) const {
    output_file << fmt::format("cop0_status_write(ctx, {});", gpr_string(reg));
}

void CGenerator::emit_cop1_cs_read(int reg) const {
    if (reg != 0) {
        output_file << fmt::format("{} = get_cop1_cs();\n", gpr_string(reg));
    }
}

void CGenerator::emit_cop1_cs_write(int reg) const {
    output_file << fmt::format("set_cop1_cs({});\n", gpr_string(reg));
}

void CGenerator::emit_muldiv(InstrId instr_id, int reg1, int reg2) const {
    const std::string first = gpr_string(reg1);
    const std::string second = gpr_string(reg2);
    switch (instr_id) {
    // A division by zero has a result on the console (and must not trap on
    // the host): the 32-bit divisions go through macros as the 64-bit ones
    // do.
    case InstrId::div:
        output_file << fmt::format("DIV(S32({}), S32({}), &lo, &hi);\n", first, second);
        return;
    case InstrId::divu:
        output_file << fmt::format("DIVU(U32({}), U32({}), &lo, &hi);\n", first, second);
        return;
    case InstrId::ddiv:
        output_file << fmt::format("DDIV(S64({}), S64({}), &lo, &hi);\n", first, second);
        return;
    case InstrId::ddivu:
        output_file << fmt::format("DDIVU(U64({}), U64({}), &lo, &hi);\n", first, second);
        return;
    case InstrId::mult:
        output_file << fmt::format(
            "result = S64(S32({})) * S64(S32({})); lo = S32(result >> 0); hi = S32(result >> 32);\n", first, second);
        return;
    case InstrId::multu:
        output_file << fmt::format(
            "result = U64(U32({})) * U64(U32({})); lo = S32(result >> 0); hi = S32(result >> 32);\n", first, second);
        return;
    case InstrId::dmult:
        output_file << fmt::format("DMULT(S64({}), S64({}), &lo, &hi);\n", first, second);
        return;
    case InstrId::dmultu:
        output_file << fmt::format("DMULTU(U64({}), U64({}), &lo, &hi);\n", first, second);
        return;
    default:
        return;
    }
}

void CGenerator::emit_syscall(uint32_t instr_vram) const {
    output_file << fmt::format("dideve_syscall_handler(rdram, ctx, 0x{:08X});\n", instr_vram);
}

void CGenerator::emit_do_break(uint32_t instr_vram) const { output_file << fmt::format("do_break({});\n", instr_vram); }

// The file that holds the code names its module.
void CGenerator::emit_trap(uint32_t instr_vram, uint32_t code) const {
    output_file << fmt::format("trap(__FILE__, __func__, 0x{:08X}, {});\n", instr_vram, code);
}

void CGenerator::emit_pause_self() const { output_file << "pause_self(rdram);\n"; }

void CGenerator::emit_trigger_event(uint32_t event_index) const {
    output_file << fmt::format("dideve_trigger_event(rdram, ctx, base_event_index + {});\n", event_index);
}

void CGenerator::emit_comment(const InstructionComment& comment) const {
    output_file << fmt::format("// {}\n", comment.text());
}

bool dideveile_function(const Context& context, std::size_t function_index, std::ostream& output_file,
                        std::span<std::vector<uint32_t>> static_funcs_out, bool tag_reference_relocs) {
    const CGenerator generator(output_file);
    return dideveile_function_custom(generator, context, function_index, output_file, static_funcs_out,
                                     tag_reference_relocs);
}

} // namespace D64Edorid
