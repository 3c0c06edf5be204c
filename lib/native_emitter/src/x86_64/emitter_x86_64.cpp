// The emitter's x86-64 body. Every operation turns into a few instructions
// on the host registers of the calling convention; rax and rcx carry
// intermediate values within one operation, and rdx too in a division or
// a wide product.
#include "host_registers.hpp"

#include <native_emitter/emitter.hpp>

#include <cstring>

namespace native_emitter {

using x86_64::Alu;
using x86_64::Arg;
using x86_64::Cond;
using x86_64::Gp;
using x86_64::Group3;
using x86_64::Mem;
using x86_64::Scalar;
using x86_64::Shift;
using x86_64::Sse;
using x86_64::Xmm;
using x86_64::XmmArg;
namespace x86 = x86_64::regs;

namespace {

bool fits_int32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

uint8_t width_bytes(Width width) { return width == Width::W32 ? 4 : 8; }

Gp sized(const Gp& reg, Width width) { return width == Width::W32 ? reg.r32() : reg.r64(); }

Cond condition_code(Condition condition) {
    switch (condition) {
    case Condition::Equal:
        return Cond::E;
    case Condition::NotEqual:
        return Cond::NE;
    case Condition::Less:
        return Cond::L;
    case Condition::LessEqual:
        return Cond::LE;
    case Condition::Greater:
        return Cond::G;
    case Condition::GreaterEqual:
        return Cond::GE;
    case Condition::Below:
        return Cond::B;
    case Condition::BelowEqual:
        return Cond::BE;
    case Condition::Above:
        return Cond::A;
    case Condition::AboveEqual:
        return Cond::AE;
    }
    return Cond::E;
}

bool is_shift(IntOp op) { return op == IntOp::Shl || op == IntOp::Shr || op == IntOp::Sar || op == IntOp::Rol; }

Shift shift_of(IntOp op) {
    switch (op) {
    case IntOp::Shl:
        return Shift::Shl;
    case IntOp::Shr:
        return Shift::Shr;
    case IntOp::Sar:
        return Shift::Sar;
    default:
        return Shift::Rol;
    }
}

Alu alu_of(IntOp op) {
    switch (op) {
    case IntOp::Add:
        return Alu::Add;
    case IntOp::Sub:
        return Alu::Sub;
    case IntOp::And:
        return Alu::And;
    case IntOp::Or:
        return Alu::Or;
    default:
        return Alu::Xor;
    }
}

Sse float_instruction(FloatOp op) {
    switch (op) {
    case FloatOp::Add:
        return Sse::Add;
    case FloatOp::Sub:
        return Sse::Sub;
    case FloatOp::Mul:
        return Sse::Mul;
    case FloatOp::Div:
        return Sse::Div;
    }
    return Sse::Add;
}

Scalar scalar(Precision precision) { return precision == Precision::Single ? Scalar::Single : Scalar::Double; }
uint8_t precision_bytes(Precision precision) { return precision == Precision::Single ? 4 : 8; }

// mov rax, imm64 / call rax: the immediate is the call's target.
constexpr uint8_t rewritable_call_prefix[] = {0x48, 0xB8};
constexpr uint8_t call_rax[] = {0xFF, 0xD0};

} // namespace

class Emitter::Impl {
public:
    explicit Impl(CallingConvention convention) : registers(x86_64::host_registers(convention)) {}

    [[gnu::always_inline]] Gp host(Reg reg) const { return registers.machine[static_cast<std::size_t>(reg)]; }

    [[gnu::always_inline]] Mem memory(const Operand& operand, uint8_t size) const {
        Mem m;
        m.base = host(operand.base()).id;
        m.size = size;
        m.displacement = operand.displacement();
        if (operand.has_index()) {
            m.has_index = true;
            m.index = host(operand.index()).id;
            return m;
        }
        // The frame slots lie above the shadow space.
        if (operand.base() == Reg::SP) {
            m.displacement += registers.shadow_space;
        }
        return m;
    }

    [[gnu::always_inline]] bool reads(const Operand& operand, const Gp& reg) const {
        switch (operand.kind()) {
        case Operand::Kind::Register:
            return host(operand.base()).id == reg.id;
        case Operand::Kind::Memory:
        case Operand::Kind::Address:
            return host(operand.base()).id == reg.id || (operand.has_index() && host(operand.index()).id == reg.id);
        case Operand::Kind::Immediate:
        case Operand::Kind::FloatRegister:
            return false;
        }
        return false;
    }

    // destination = the operand's value, in the given width.
    [[gnu::always_inline]] void load_value(const Gp& destination, const Operand& source, Width width) {
        const Gp to = sized(destination, width);
        switch (source.kind()) {
        case Operand::Kind::Register:
            if (host(source.base()).id != destination.id) {
                a.mov(to, sized(host(source.base()), width));
            }
            return;
        case Operand::Kind::Immediate:
            a.mov(to, width == Width::W32 ? static_cast<int64_t>(static_cast<uint32_t>(source.immediate()))
                                          : source.immediate());
            return;
        case Operand::Kind::Memory:
            a.mov(to, memory(source, width_bytes(width)));
            return;
        case Operand::Kind::Address:
            a.lea(destination.r64(), memory(source, 8));
            return;
        case Operand::Kind::FloatRegister:
            failed_operand();
            return;
        }
    }

    // The operand as the second input of an instruction: a register,
    // memory or a 32-bit immediate; anything else goes through `spare`.
    [[gnu::always_inline]] Arg second_input(const Operand& source, Width width, const Gp& spare) {
        switch (source.kind()) {
        case Operand::Kind::Register:
            return sized(host(source.base()), width);
        case Operand::Kind::Memory:
            return memory(source, width_bytes(width));
        case Operand::Kind::Immediate:
            if (width == Width::W32) {
                return Arg::imm(static_cast<int32_t>(source.immediate()));
            }
            if (fits_int32(source.immediate())) {
                return Arg::imm(static_cast<int32_t>(source.immediate()));
            }
            break;
        case Operand::Kind::Address:
            break;
        case Operand::Kind::FloatRegister:
            failed_operand();
            return sized(spare, width);
        }
        load_value(spare, source, Width::W64);
        return sized(spare, width);
    }

    // A 64-bit operand as a register or memory (the one-operand forms of
    // multiplication and division take no immediate): anything else goes
    // through rcx.
    Arg register_or_memory(const Operand& source) {
        if (source.is(Operand::Kind::Register) || source.is(Operand::Kind::Memory)) {
            return second_input(source, Width::W64, x86::rcx);
        }
        load_value(x86::rcx, source, Width::W64);
        return x86::rcx;
    }

    // Compares two 64-bit operands, setting the flags.
    void compare(const Operand& lhs, const Operand& rhs) {
        const bool lhs_direct =
            lhs.is(Operand::Kind::Register) || (lhs.is(Operand::Kind::Memory) && !rhs.is(Operand::Kind::Memory));
        Arg left = x86::rax;
        if (lhs_direct) {
            left = lhs.is(Operand::Kind::Register) ? Arg(host(lhs.base())) : Arg(memory(lhs, 8));
        } else {
            load_value(x86::rax, lhs, Width::W64);
        }
        a.alu(Alu::Cmp, left, second_input(rhs, Width::W64, x86::rcx));
    }

    // FR0 is xmm0, xmm1 the emitter's float temporary, FR1-FR4 xmm2-xmm5:
    // registers every call may clobber in both conventions.
    static Xmm xmm(const Operand& float_register) {
        const int number = float_register.displacement();
        return Xmm{static_cast<uint8_t>(number == 0 ? 0 : number + 1)};
    }

    // A float operand: a float register or memory.
    XmmArg float_source(const Operand& source, Precision precision) {
        if (source.is(Operand::Kind::FloatRegister)) {
            return xmm(source);
        }
        if (!source.is(Operand::Kind::Memory)) {
            failed_operand();
            return x86::xmm0;
        }
        return memory(source, precision_bytes(precision));
    }

    // The float temporary xmm1 = a float operand, whole.
    void load_temporary(const Operand& source, Precision precision) {
        if (source.is(Operand::Kind::FloatRegister)) {
            a.movaps(x86::xmm1, xmm(source));
            return;
        }
        a.sse(Sse::Move, scalar(precision), x86::xmm1, float_source(source, precision));
    }

    // One float register into another: a single keeps the other bits of
    // the destination (the odd register of its slot, or the slot's other
    // word), a double takes the whole register.
    void move_between(Precision precision, Xmm to, Xmm from) {
        if (precision == Precision::Single) {
            a.sse(Sse::Move, Scalar::Single, to, from);
        } else {
            a.movaps(to, from);
        }
    }

    void place_arguments(std::span<const Operand> arguments) {
        if (arguments.size() > registers.arguments.size()) {
            failed_operand();
            return;
        }
        std::size_t integer_index = 0;
        for (std::size_t position = 0; position < arguments.size(); position++) {
            const Operand& argument = arguments[position];
            if (argument.is(Operand::Kind::FloatRegister)) {
                if (position != 0) {
                    failed_operand();
                }
                continue;
            }
            // Windows gives each position its own register; System V counts
            // integer arguments only.
            const std::size_t slot = registers.shadow_space != 0 ? position : integer_index;
            load_value(registers.arguments[slot], argument, Width::W64);
            integer_index++;
        }
    }

    void take_result(CallResult result) {
        if (result.integer) {
            a.mov(host(*result.integer), x86::rax);
        }
    }

    void failed_operand() { failed = true; }

    // A call from a body that declared it makes none would leave the stack
    // unaligned for its callee: the code is refused instead.
    void check_call_allowed() {
        if (in_body && !body_makes_calls) {
            failed = true;
        }
    }

    // Starts the region of a frame; the one open ends here.
    void open_region(std::optional<int32_t> body_frame) {
        close_region();
        open = x86_64::FrameRegion{a.offset(), 0, body_frame};
    }
    void close_region() {
        if (open) {
            open->end = a.offset();
            if (open->end > open->start) {
                regions.push_back(*open);
            }
            open.reset();
        }
    }

    const x86_64::HostRegisters& registers;
    x86_64::Assembler a;
    bool failed = false;
    bool generated = false;
    // The body being written: its frame's size and whether it may call.
    bool in_body = false;
    bool body_makes_calls = false;
    int32_t body_frame = 0;
    std::optional<x86_64::FrameRegion> open;
    std::vector<x86_64::FrameRegion> regions;
};

Emitter::Emitter(CallingConvention convention) : impl_(std::make_unique<Impl>(convention)) {}

Emitter::~Emitter() = default;

void Emitter::reserve(std::size_t code_bytes, std::size_t labels) { impl_->a.reserve(code_bytes, labels); }

Label Emitter::new_label() { return Label{impl_->a.new_label().id}; }

void Emitter::bind(Label label) { impl_->a.bind(x86_64::AsmLabel{label.id}); }

void Emitter::enter_function() {
    Impl& m = *impl_;
    m.in_body = false;
    m.open_region(std::nullopt);
    for (std::size_t i = 0; i < m.registers.saved_count; i++) {
        m.a.push(m.registers.saved[i]);
    }
    m.a.alu(Alu::Sub, x86::rsp, Arg::imm(x86_64::frame_locals_size(m.registers)));
    m.a.mov(m.host(Reg::S0), m.registers.arguments[0]);
    m.a.mov(m.host(Reg::S1), m.registers.arguments[1]);
}

void Emitter::return_from_function() {
    Impl& m = *impl_;
    m.a.alu(Alu::Add, x86::rsp, Arg::imm(x86_64::frame_locals_size(m.registers)));
    for (std::size_t i = m.registers.saved_count; i-- > 0;) {
        m.a.pop(m.registers.saved[i]);
    }
    m.a.ret();
}

void Emitter::enter_stub() {
    Impl& m = *impl_;
    m.in_body = false;
    m.close_region();
    m.a.mov(m.host(Reg::R0), m.registers.arguments[0]);
    m.a.mov(m.host(Reg::R1), m.registers.arguments[1]);
}

void Emitter::enter_body(int frame_slots, bool makes_calls) {
    Impl& m = *impl_;
    m.in_body = true;
    m.body_makes_calls = makes_calls;
    m.body_frame = x86_64::body_frame_size(m.registers, frame_slots, makes_calls);
    // A body that calls nothing never lies under another frame: it needs
    // no description.
    if (makes_calls) {
        m.open_region(m.body_frame);
    } else {
        m.close_region();
    }
    if (m.body_frame != 0) {
        m.a.alu(Alu::Sub, x86::rsp, Arg::imm(m.body_frame));
    }
}

void Emitter::return_from_body() {
    Impl& m = *impl_;
    if (m.body_frame != 0) {
        m.a.alu(Alu::Add, x86::rsp, Arg::imm(m.body_frame));
    }
    m.a.ret();
}

void Emitter::end_body() {
    Impl& m = *impl_;
    m.in_body = false;
    m.close_region();
}

Label Emitter::entry_trampoline(int32_t first_argument_offset, std::span<const HomeMove> moves) {
    Impl& m = *impl_;
    const Label trampoline = new_label();
    bind(trampoline);
    // rax holds the body from the stub until the call: nothing here uses it.
    enter_function();
    m.a.alu(Alu::Sub, m.host(Reg::S0), Arg::imm(first_argument_offset));
    for (const HomeMove& move : moves) {
        m.a.mov(m.host(move.reg), m.memory(move.home, 8));
    }
    m.a.call(x86::rax);
    for (const HomeMove& move : moves) {
        m.a.mov(m.memory(move.home, 8), m.host(move.reg));
    }
    return_from_function();
    m.close_region();
    return trampoline;
}

void Emitter::entry_stub(Label trampoline, Label body) {
    Impl& m = *impl_;
    m.in_body = false;
    m.close_region();
    m.a.lea(x86::rax, x86_64::AsmLabel{body.id});
    m.a.jmp(x86_64::AsmLabel{trampoline.id});
}

void Emitter::move(Reg destination, Operand source) { impl_->load_value(impl_->host(destination), source, Width::W64); }

void Emitter::load(Reg destination, Operand memory, Access access) {
    Impl& m = *impl_;
    const Gp to = m.host(destination);
    switch (access) {
    case Access::U8:
        m.a.movzx(to.r32(), m.memory(memory, 1));
        return;
    case Access::S8:
        m.a.movsx(to, m.memory(memory, 1));
        return;
    case Access::U16:
        m.a.movzx(to.r32(), m.memory(memory, 2));
        return;
    case Access::S16:
        m.a.movsx(to, m.memory(memory, 2));
        return;
    case Access::U32:
        m.a.mov(to.r32(), m.memory(memory, 4));
        return;
    case Access::S32:
        m.a.movsxd(to, m.memory(memory, 4));
        return;
    case Access::U64:
        m.a.mov(to, m.memory(memory, 8));
        return;
    }
}

void Emitter::store(Operand memory, Operand source, StoreSize size) {
    Impl& m = *impl_;
    const auto bytes = static_cast<uint8_t>(1u << static_cast<uint32_t>(size));
    const Mem target = m.memory(memory, bytes);
    if (source.is(Operand::Kind::Register)) {
        const Gp value = m.host(source.base());
        switch (size) {
        case StoreSize::B8:
            m.a.mov(target, value.r8());
            return;
        case StoreSize::B16:
            m.a.mov(target, value.r16());
            return;
        case StoreSize::B32:
            m.a.mov(target, value.r32());
            return;
        case StoreSize::B64:
            m.a.mov(target, value.r64());
            return;
        }
    }
    if (!source.is(Operand::Kind::Immediate)) {
        m.failed_operand();
        return;
    }
    const int64_t value = source.immediate();
    if (size == StoreSize::B64 && !fits_int32(value)) {
        m.a.mov(x86::rax, value);
        m.a.mov(target, x86::rax);
        return;
    }
    switch (size) {
    case StoreSize::B8:
        m.a.mov(target, static_cast<int32_t>(static_cast<int8_t>(value)));
        return;
    case StoreSize::B16:
        m.a.mov(target, static_cast<int32_t>(static_cast<int16_t>(value)));
        return;
    case StoreSize::B32:
    case StoreSize::B64:
        m.a.mov(target, static_cast<int32_t>(value));
        return;
    }
}

void Emitter::extend(Reg destination, Operand source, Extension extension) {
    Impl& m = *impl_;
    const Gp to = m.host(destination);
    const bool sign = extension == Extension::SignExtend32;
    switch (source.kind()) {
    case Operand::Kind::Register:
        if (sign) {
            m.a.movsxd(to, m.host(source.base()).r32());
        } else {
            m.a.mov(to.r32(), m.host(source.base()).r32());
        }
        return;
    case Operand::Kind::Memory:
        if (sign) {
            m.a.movsxd(to, m.memory(source, 4));
        } else {
            m.a.mov(to.r32(), m.memory(source, 4));
        }
        return;
    case Operand::Kind::Immediate: {
        const uint32_t low = static_cast<uint32_t>(source.immediate());
        m.a.mov(to, sign ? static_cast<int64_t>(static_cast<int32_t>(low)) : static_cast<int64_t>(low));
        return;
    }
    case Operand::Kind::Address:
        m.a.lea(to, m.memory(source, 8));
        if (sign) {
            m.a.movsxd(to, to.r32());
        } else {
            m.a.mov(to.r32(), to.r32());
        }
        return;
    case Operand::Kind::FloatRegister:
        m.failed_operand();
        return;
    }
}

// x op 0 is x for these operations.
bool zero_is_identity(IntOp op) { return op != IntOp::And && op != IntOp::Mul; }

void Emitter::operate(IntOp op, Width width, Reg destination, Operand lhs, Operand rhs) {
    Impl& m = *impl_;
    const Gp to = m.host(destination);
    // An address moved whole is 64 bits: a 32-bit operation on one goes the
    // long way, which cuts it to 32.
    const bool moves_whole = width == Width::W64 || !lhs.is(Operand::Kind::Address);
    if (rhs.is(Operand::Kind::Immediate) && rhs.immediate() == 0 && zero_is_identity(op) && moves_whole) {
        // Only the move is left; a 32-bit one still clears the upper half.
        if (width == Width::W32 && lhs.is(Operand::Kind::Register) && lhs.base() == destination) {
            m.a.mov(to.r32(), to.r32());
        } else {
            m.load_value(to, lhs, width);
        }
        return;
    }
    const bool lhs_is_destination = lhs.is(Operand::Kind::Register) && lhs.base() == destination;
    // Work in rax when writing the destination first would lose an input.
    const Gp work = sized((m.reads(rhs, to) && !lhs_is_destination) ? x86::rax : to, width);
    if (is_shift(op)) {
        if (rhs.is(Operand::Kind::Immediate)) {
            m.load_value(work, lhs, width);
            m.a.shift(shift_of(op), work, static_cast<uint8_t>(rhs.immediate() & (width == Width::W32 ? 31 : 63)));
        } else {
            m.load_value(x86::rcx, rhs, Width::W32);
            m.load_value(work, lhs, width);
            m.a.shift_by_cl(shift_of(op), work);
        }
    } else {
        const Arg second = m.second_input(rhs, width, x86::rcx);
        m.load_value(work, lhs, width);
        if (op == IntOp::Mul) {
            // imul takes no immediate in this form.
            if (second.kind == Arg::Kind::Immediate) {
                m.a.mov(sized(x86::rcx, width), static_cast<int64_t>(second.immediate));
                m.a.imul(work, sized(x86::rcx, width));
            } else {
                m.a.imul(work, second);
            }
        } else {
            m.a.alu(alu_of(op), work, second);
        }
    }
    if (work.id != to.id) {
        m.a.mov(to, work.r64());
    }
}

void Emitter::set_if(Condition condition, Reg destination, Operand lhs, Operand rhs) {
    Impl& m = *impl_;
    m.compare(lhs, rhs);
    m.a.setcc(condition_code(condition), x86::al);
    m.a.movzx(m.host(destination).r32(), x86::al);
}

void Emitter::multiply_wide(Signedness signedness, Reg low, Reg high, Operand lhs, Operand rhs) {
    Impl& m = *impl_;
    const Arg factor = m.register_or_memory(rhs);
    m.load_value(x86::rax, lhs, Width::W64);
    m.a.group3(signedness == Signedness::Signed ? Group3::Imul : Group3::Mul, factor);
    m.a.mov(m.host(low), x86::rax);
    m.a.mov(m.host(high), x86::rdx);
}

void Emitter::divide(Signedness signedness, Reg quotient, Reg remainder, Operand dividend, Operand divisor) {
    Impl& m = *impl_;
    // The dividend's upper half goes into rdx (C3): a divisor there moves
    // to rcx first.
    const bool divisor_in_rdx = divisor.is(Operand::Kind::Register) && m.host(divisor.base()).id == x86::rdx.id;
    if (divisor_in_rdx) {
        m.a.mov(x86::rcx, x86::rdx);
    }
    const Arg by = divisor_in_rdx ? Arg(x86::rcx) : m.register_or_memory(divisor);
    m.load_value(x86::rax, dividend, Width::W64);
    if (signedness == Signedness::Signed) {
        m.a.cqo();
        m.a.group3(Group3::Idiv, by);
    } else {
        m.a.alu(Alu::Xor, x86::edx, x86::edx);
        m.a.group3(Group3::Div, by);
    }
    m.a.mov(m.host(quotient), x86::rax);
    m.a.mov(m.host(remainder), x86::rdx);
}

void Emitter::jump(Label target) { impl_->a.jmp(x86_64::AsmLabel{target.id}); }

void Emitter::jump_if(Condition condition, Operand lhs, Operand rhs, Label target) {
    Impl& m = *impl_;
    m.compare(lhs, rhs);
    m.a.jcc(condition_code(condition), x86_64::AsmLabel{target.id});
}

void Emitter::jump_indirect(Operand memory) { impl_->a.jmp(impl_->memory(memory, 8)); }

void Emitter::float_move(Precision precision, Operand destination, Operand source) {
    Impl& m = *impl_;
    if (destination.is(Operand::Kind::FloatRegister)) {
        const Xmm to = Impl::xmm(destination);
        if (!source.is(Operand::Kind::FloatRegister)) {
            m.a.sse(Sse::Move, scalar(precision), to, m.float_source(source, precision));
        } else if (Impl::xmm(source).id != to.id) {
            m.move_between(precision, to, Impl::xmm(source));
        }
        return;
    }
    if (source.is(Operand::Kind::FloatRegister)) {
        m.a.sse_store(scalar(precision), m.memory(destination, precision_bytes(precision)), Impl::xmm(source));
        return;
    }
    // Memory to memory goes through an integer register: bit for bit.
    const Width width = precision == Precision::Single ? Width::W32 : Width::W64;
    m.load_value(x86::rax, source, width);
    m.a.mov(m.memory(destination, precision_bytes(precision)), sized(x86::rax, width));
}

void Emitter::move_bits_to_float(Operand float_register, Operand source, Width width) {
    Impl& m = *impl_;
    const Xmm to = Impl::xmm(float_register);
    switch (source.kind()) {
    case Operand::Kind::Register:
        m.a.move_to_xmm(to, sized(m.host(source.base()), width));
        return;
    case Operand::Kind::Memory:
        m.a.move_to_xmm(to, m.memory(source, width_bytes(width)));
        return;
    case Operand::Kind::Immediate:
    case Operand::Kind::Address:
        m.load_value(x86::rax, source, width);
        m.a.move_to_xmm(to, sized(x86::rax, width));
        return;
    case Operand::Kind::FloatRegister:
        m.failed_operand();
        return;
    }
}

void Emitter::move_bits_from_float(Reg destination, Operand float_register, Width width) {
    Impl& m = *impl_;
    m.a.move_from_xmm(sized(m.host(destination), width), Impl::xmm(float_register));
}

void Emitter::float_operate(FloatOp op, Precision precision, Operand destination, Operand lhs, Operand rhs) {
    Impl& m = *impl_;
    const Sse instruction = float_instruction(op);
    const Scalar form = scalar(precision);
    const auto is_register = [](const Operand& operand, Xmm reg) {
        return operand.is(Operand::Kind::FloatRegister) && Impl::xmm(operand).id == reg.id;
    };
    if (destination.is(Operand::Kind::FloatRegister)) {
        const Xmm to = Impl::xmm(destination);
        if (is_register(lhs, to)) {
            m.a.sse(instruction, form, to, m.float_source(rhs, precision));
            return;
        }
        // The destination takes the first input first, unless that would
        // lose the second, or (a single from memory) the destination's
        // other bits.
        const bool first_in_place =
            !is_register(rhs, to) && (precision == Precision::Double || lhs.is(Operand::Kind::FloatRegister));
        if (first_in_place) {
            float_move(precision, destination, lhs);
            m.a.sse(instruction, form, to, m.float_source(rhs, precision));
            return;
        }
        m.load_temporary(lhs, precision);
        m.a.sse(instruction, form, x86::xmm1, m.float_source(rhs, precision));
        m.move_between(precision, to, x86::xmm1);
        return;
    }
    m.load_temporary(lhs, precision);
    m.a.sse(instruction, form, x86::xmm1, m.float_source(rhs, precision));
    m.a.sse_store(form, m.memory(destination, precision_bytes(precision)), x86::xmm1);
}

void Emitter::float_unary(FloatUnary op, Precision precision, Operand source) {
    Impl& m = *impl_;
    // The sign bit is changed in an integer register, bit for bit.
    if (precision == Precision::Single) {
        if (source.is(Operand::Kind::FloatRegister)) {
            m.a.move_from_xmm(x86::eax, Impl::xmm(source));
        } else {
            m.a.mov(x86::eax, m.memory(source, 4));
        }
        if (op == FloatUnary::Negate) {
            m.a.alu(Alu::Xor, x86::eax, Arg::imm(INT32_MIN));
        } else {
            m.a.alu(Alu::And, x86::eax, Arg::imm(0x7FFFFFFF));
        }
        m.a.move_to_xmm(x86::xmm0, x86::eax);
        return;
    }
    if (source.is(Operand::Kind::FloatRegister)) {
        m.a.move_from_xmm(x86::rax, Impl::xmm(source));
    } else {
        m.a.mov(x86::rax, m.memory(source, 8));
    }
    if (op == FloatUnary::Negate) {
        m.a.bit_complement(x86::rax, 63);
    } else {
        m.a.bit_reset(x86::rax, 63);
    }
    m.a.move_to_xmm(x86::xmm0, x86::rax);
}

void Emitter::float_sqrt(Precision precision, Operand source) {
    Impl& m = *impl_;
    m.a.sse(Sse::Sqrt, scalar(precision), x86::xmm0, m.float_source(source, precision));
}

void Emitter::float_from_integer(Precision precision, Width width, Operand source) {
    Impl& m = *impl_;
    Arg input = sized(x86::rax, width);
    if (source.is(Operand::Kind::Register)) {
        input = sized(m.host(source.base()), width);
    } else if (source.is(Operand::Kind::FloatRegister)) {
        // An integer held in a float register's low bits.
        m.a.move_from_xmm(sized(x86::rax, width), Impl::xmm(source));
    } else if (source.is(Operand::Kind::Memory)) {
        input = m.memory(source, width_bytes(width));
    } else {
        m.load_value(x86::rax, source, width);
    }
    m.a.convert_from_integer(scalar(precision), x86::xmm0, input);
}

void Emitter::float_convert(Precision precision, Operand source) {
    Impl& m = *impl_;
    // cvtss2sd and cvtsd2ss: the prefix names the source's precision.
    const Precision from = precision == Precision::Double ? Precision::Single : Precision::Double;
    m.a.sse(Sse::Convert, scalar(from), x86::xmm0, m.float_source(source, from));
}

void Emitter::float_truncate(Width width, Precision precision, Reg destination, Operand source) {
    Impl& m = *impl_;
    m.a.truncate_to_integer(scalar(precision), sized(m.host(destination), width), m.float_source(source, precision));
}

void Emitter::float_round(Width width, Precision precision, Reg destination, Operand source) {
    Impl& m = *impl_;
    m.a.round_to_integer(scalar(precision), sized(m.host(destination), width), m.float_source(source, precision));
}

void Emitter::float_set_if(FloatCondition condition, Precision precision, Reg destination, Operand lhs, Operand rhs) {
    Impl& m = *impl_;
    // ucomis sets ZF, PF and CF for unordered inputs, CF alone for less and
    // ZF alone for equal. The ordered less forms compare the other way round,
    // so that "above" (neither CF nor ZF) rejects unordered inputs.
    const bool swap = condition == FloatCondition::Less || condition == FloatCondition::LessEqual;
    const Operand& first = swap ? rhs : lhs;
    const Operand& second = swap ? lhs : rhs;
    if (first.is(Operand::Kind::FloatRegister)) {
        m.a.movaps(x86::xmm1, Impl::xmm(first));
    } else {
        m.a.sse(Sse::Move, scalar(precision), x86::xmm1, m.float_source(first, precision));
    }
    m.a.ucomis(scalar(precision), x86::xmm1, m.float_source(second, precision));
    switch (condition) {
    case FloatCondition::Equal:
        m.a.setcc(Cond::E, x86::al);
        m.a.setcc(Cond::NP, x86::cl);
        m.a.alu(Alu::And, x86::al, x86::cl);
        break;
    case FloatCondition::Less:
        m.a.setcc(Cond::A, x86::al);
        break;
    case FloatCondition::LessEqual:
        m.a.setcc(Cond::AE, x86::al);
        break;
    case FloatCondition::Unordered:
        m.a.setcc(Cond::P, x86::al);
        break;
    case FloatCondition::UnorderedEqual:
        m.a.setcc(Cond::E, x86::al);
        break;
    case FloatCondition::UnorderedLess:
        m.a.setcc(Cond::B, x86::al);
        break;
    case FloatCondition::UnorderedLessEqual:
        m.a.setcc(Cond::BE, x86::al);
        break;
    }
    m.a.movzx(m.host(destination).r32(), x86::al);
}

void Emitter::call(const void* target, std::span<const Operand> arguments, CallResult result) {
    Impl& m = *impl_;
    m.check_call_allowed();
    m.place_arguments(arguments);
    m.a.mov(x86::rax, static_cast<int64_t>(reinterpret_cast<uint64_t>(target)));
    m.a.call(x86::rax);
    m.take_result(result);
}

void Emitter::call(Label target, std::span<const Operand> arguments, CallResult result) {
    Impl& m = *impl_;
    m.check_call_allowed();
    m.place_arguments(arguments);
    m.a.call(x86_64::AsmLabel{target.id});
    m.take_result(result);
}

void Emitter::call(Reg target, std::span<const Operand> arguments, CallResult result) {
    Impl& m = *impl_;
    m.check_call_allowed();
    m.place_arguments(arguments);
    m.a.call(m.host(target));
    m.take_result(result);
}

void Emitter::call_body(Label body) {
    Impl& m = *impl_;
    m.check_call_allowed();
    m.a.call(x86_64::AsmLabel{body.id});
}

CallSite Emitter::call_rewritable(const void* placeholder, std::span<const Operand> arguments) {
    Impl& m = *impl_;
    m.check_call_allowed();
    m.place_arguments(arguments);
    // Written out byte for byte: the target must be a full 64-bit immediate
    // whatever the placeholder's value.
    m.a.embed(rewritable_call_prefix, sizeof(rewritable_call_prefix));
    const CallSite site{m.a.offset()};
    const uint64_t target = reinterpret_cast<uint64_t>(placeholder);
    m.a.embed(&target, sizeof(target));
    m.a.embed(call_rax, sizeof(call_rax));
    return site;
}

void Emitter::tail_call(const void* target, std::span<const Operand> arguments) {
    Impl& m = *impl_;
    m.place_arguments(arguments);
    m.a.mov(x86::rax, static_cast<int64_t>(reinterpret_cast<uint64_t>(target)));
    m.a.jmp(x86::rax);
}

bool Emitter::survives_calls(Reg reg) const {
    // Scratch registers are clobbered by contract, whichever host register
    // they sit in.
    if (reg <= Reg::R3) {
        return false;
    }
    const Impl& m = *impl_;
    const Gp host = m.host(reg);
    for (std::size_t i = 0; i < m.registers.saved_count; i++) {
        if (m.registers.saved[i].id == host.id) {
            return true;
        }
    }
    return reg == Reg::SP;
}

int Emitter::float_registers() const { return impl_->registers.float_registers; }

bool Emitter::ok() const { return !impl_->failed; }

std::optional<CodeBlock> Emitter::generate() {
    Impl& m = *impl_;
    if (m.failed || m.generated) {
        return std::nullopt;
    }
    m.generated = true;
    m.close_region();
    if (!m.a.resolve()) {
        return std::nullopt;
    }
    // Jumps and calls between the block's own instructions are relative and
    // calls out hold absolute addresses: the code runs wherever it lies.
    const std::size_t size = m.a.code_size();
    std::optional<CodeBlock> block = CodeBlock::allocate(size);
    if (!block) {
        return std::nullopt;
    }
    std::memcpy(block->data(), m.a.code(), size);
    if (!m.regions.empty()) {
        block->register_frames(
            x86_64::frame_description(m.registers, reinterpret_cast<uint64_t>(block->data()), m.regions));
    }
    return block;
}

std::size_t Emitter::offset_of(Label label) const { return impl_->a.label_offset(x86_64::AsmLabel{label.id}); }

bool CodeBlock::rewrite_call(CallSite site, const void* target) {
    const bool was_executable = executable_;
    if (was_executable && !set_writable(true)) {
        return false;
    }
    const uint64_t address = reinterpret_cast<uint64_t>(target);
    std::memcpy(data_ + site.offset, &address, sizeof(address));
    return !was_executable || set_writable(false);
}

} // namespace native_emitter
