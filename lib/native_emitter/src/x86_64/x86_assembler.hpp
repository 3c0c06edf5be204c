// The x86-64 instructions the emitter writes, encoded straight into a byte
// buffer: registers, memory operands of a base, an optional index and a
// displacement, and immediates; labels bound once and jumped to from
// anywhere. Encoding is most of a translation's cost, so each form is
// written out by hand rather than looked up in a general instruction table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace native_emitter::x86_64 {

// A general register by its encoding number and an access width in bytes.
struct Gp {
    uint8_t id = 0;
    uint8_t size = 8;

    constexpr Gp r8() const { return {id, 1}; }
    constexpr Gp r16() const { return {id, 2}; }
    constexpr Gp r32() const { return {id, 4}; }
    constexpr Gp r64() const { return {id, 8}; }
};

struct Xmm {
    uint8_t id = 0;
};

// [base + index + displacement], `size` bytes wide.
struct Mem {
    uint8_t base = 0;
    uint8_t index = 0;
    bool has_index = false;
    int32_t displacement = 0;
    uint8_t size = 8;
};

namespace regs {
inline constexpr Gp rax{0}, rcx{1}, rdx{2}, rbx{3}, rsp{4}, rbp{5}, rsi{6}, rdi{7};
inline constexpr Gp r8{8}, r9{9}, r10{10}, r11{11}, r12{12}, r13{13}, r14{14}, r15{15};
inline constexpr Gp eax{0, 4}, ecx{1, 4}, edx{2, 4}, al{0, 1}, cl{1, 1};
inline constexpr Xmm xmm0{0}, xmm1{1};
} // namespace regs

// An operand of either kind, or a 32-bit immediate (sign-extended where
// the operation is 64 bits wide).
struct Arg {
    enum class Kind : uint8_t { Register, Memory, Immediate };
    Kind kind = Kind::Register;
    Gp reg;
    Mem mem;
    int32_t immediate = 0;

    Arg(Gp r) : kind(Kind::Register), reg(r) {}
    Arg(Mem m) : kind(Kind::Memory), mem(m) {}
    static Arg imm(int32_t value) {
        Arg arg(Gp{});
        arg.kind = Kind::Immediate;
        arg.immediate = value;
        return arg;
    }
};

struct XmmArg {
    bool is_register = true;
    Xmm reg;
    Mem mem;

    XmmArg(Xmm r) : reg(r) {}
    XmmArg(Mem m) : is_register(false), mem(m) {}
};

enum class Cond : uint8_t { O, NO, B, AE, E, NE, BE, A, S, NS, P, NP, L, GE, LE, G };
// The /digit of the group-1 arithmetic instructions.
enum class Alu : uint8_t { Add = 0, Or = 1, And = 4, Sub = 5, Xor = 6, Cmp = 7 };
// The /digit of the group-2 shifts.
enum class Shift : uint8_t { Rol = 0, Shl = 4, Shr = 5, Sar = 7 };
// The /digit of the one-operand forms of group 3.
enum class Group3 : uint8_t { Mul = 4, Imul = 5, Div = 6, Idiv = 7 };
// Scalar SSE operations by their opcode after 0F.
enum class Sse : uint8_t {
    Move = 0x10,
    MoveStore = 0x11,
    Sqrt = 0x51,
    Add = 0x58,
    Mul = 0x59,
    Convert = 0x5A,
    Sub = 0x5C,
    Div = 0x5E,
};
enum class Scalar : uint8_t { Single = 0xF3, Double = 0xF2 };

struct AsmLabel {
    uint32_t id = 0;
};

class Assembler {
public:
    AsmLabel new_label();
    void bind(AsmLabel label);
    // Where a bound label sits; SIZE_MAX while it is unbound.
    std::size_t label_offset(AsmLabel label) const;
    std::size_t offset() const { return size_; }
    void embed(const void* data, std::size_t size);
    // Fills in every jump and call to a label; false when one is unbound.
    bool resolve();
    const uint8_t* code() const { return buffer_.get(); }
    std::size_t code_size() const { return size_; }

    void mov(Gp destination, Gp source);
    void mov(Gp destination, const Mem& source);
    void mov(const Mem& destination, Gp source);
    // A constant into a register: zero-extended from 32 bits, sign-extended
    // from 32 bits or all 64, whichever is shortest.
    void mov(Gp destination, int64_t value);
    // An immediate of the memory operand's width (sign-extended from 32
    // bits for 8 bytes).
    void mov(const Mem& destination, int32_t value);
    void movzx(Gp destination, const Arg& source);
    void movsx(Gp destination, const Arg& source);
    void movsxd(Gp destination, const Arg& source);
    void lea(Gp destination, const Mem& source);
    // The address of a label, rip-relative.
    void lea(Gp destination, AsmLabel label);
    void alu(Alu op, const Arg& destination, const Arg& source);
    void shift(Shift op, Gp destination, uint8_t amount);
    void shift_by_cl(Shift op, Gp destination);
    void imul(Gp destination, const Arg& source);
    void group3(Group3 op, const Arg& operand);
    void cqo();
    void setcc(Cond condition, Gp destination);
    void bit_complement(Gp reg, uint8_t bit);
    void bit_reset(Gp reg, uint8_t bit);

    void jmp(AsmLabel target);
    void jcc(Cond condition, AsmLabel target);
    void jmp(const Arg& target);
    void call(AsmLabel target);
    void call(Gp target);
    void ret();
    void push(Gp reg);
    void pop(Gp reg);

    void sse(Sse op, Scalar precision, Xmm destination, const XmmArg& source);
    void sse_store(Scalar precision, const Mem& destination, Xmm source);
    void movaps(Xmm destination, Xmm source);
    void ucomis(Scalar precision, Xmm lhs, const XmmArg& rhs);
    // cvtsi2ss/sd: a signed integer of the operand's width.
    void convert_from_integer(Scalar precision, Xmm destination, const Arg& source);
    // cvttss2si/cvttsd2si into a register of its width.
    void truncate_to_integer(Scalar precision, Gp destination, const XmmArg& source);
    // cvtss2si/cvtsd2si: in the current rounding mode.
    void round_to_integer(Scalar precision, Gp destination, const XmmArg& source);
    // movd/movq between a general register (or memory) and a float register,
    // by the general operand's width.
    void move_to_xmm(Xmm destination, const Arg& source);
    void move_from_xmm(Gp destination, Xmm source);

private:
    struct Fixup {
        std::size_t position; // of the 32-bit displacement
        uint32_t label;
    };

    // One or two opcode bytes.
    struct Opcode {
        uint8_t first;
        uint8_t second = 0;
        bool two = false;

        constexpr Opcode(uint8_t only) : first(only) {}
        constexpr Opcode(uint8_t escape, uint8_t code) : first(escape), second(code), two(true) {}
    };

    // Makes room for the longest instruction, so that the bytes of one are
    // written without a check each.
    void start_instruction() {
        if (size_ + longest_instruction > capacity_) {
            grow(longest_instruction);
        }
    }
    void grow(std::size_t at_least);
    void byte(uint8_t value) { buffer_[size_++] = value; }
    void word32(uint32_t value);
    void rex(bool wide, uint8_t reg, uint8_t index, uint8_t base, bool byte_register);
    void modrm_register(uint8_t reg, uint8_t rm);
    void modrm_memory(uint8_t reg, const Mem& memory);
    // [prefix] REX opcode ModRM for a register field and an operand.
    void op_rm(uint8_t size_of_operation, Opcode opcode, uint8_t reg, const Arg& rm, bool byte_register_field = false);
    void op_xmm(uint8_t prefix, bool wide, uint8_t opcode, uint8_t reg, const XmmArg& rm);
    void op_xmm_gp(uint8_t prefix, bool wide, uint8_t opcode, uint8_t reg, const Arg& rm);
    void jump_to(AsmLabel target, Opcode long_opcode, uint8_t short_opcode);

    static constexpr std::size_t longest_instruction = 16;

    // Grown by hand: a vector would clear every byte it adds.
    std::unique_ptr<uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::vector<std::size_t> labels_;
    std::vector<Fixup> fixups_;
};

} // namespace native_emitter::x86_64
