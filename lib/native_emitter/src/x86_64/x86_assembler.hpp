// The x86-64 instructions the emitter writes, encoded straight into a byte
// buffer: registers, memory operands of a base, an optional index and a
// displacement, and immediates; labels bound once and jumped to from
// anywhere. Encoding is most of a translation's cost, so each form is
// written out by hand rather than looked up in a general instruction table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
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
    void reserve(std::size_t code_bytes, std::size_t labels);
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

    // The bytes of one instruction, written through a pointer of their own:
    // writes through the buffer's members would make the compiler store and
    // load the size around every byte.
    class Bytes {
    public:
        explicit Bytes(uint8_t* at) : at_(at) {}
        void byte(uint8_t value) { *at_++ = value; }
        void word32(uint32_t value) {
            std::memcpy(at_, &value, 4);
            at_ += 4;
        }
        uint8_t* at() const { return at_; }

    private:
        uint8_t* at_;
    };

    // Makes room for the longest instruction, so that the bytes of one are
    // written without a check each.
    Bytes start() {
        if (size_ + longest_instruction > capacity_) {
            grow(longest_instruction);
        }
        return Bytes(buffer_.get() + size_);
    }
    void finish(const Bytes& bytes) { size_ = static_cast<std::size_t>(bytes.at() - buffer_.get()); }
    // A 32-bit displacement to a label, filled in by `resolve`.
    void label_displacement(Bytes& bytes, AsmLabel label) {
        fixups_.push_back({static_cast<std::size_t>(bytes.at() - buffer_.get()), label.id});
        bytes.word32(0);
    }
    void grow(std::size_t at_least);

    // The REX prefix, when the operation needs one: 64 bits wide, a
    // register above 7 in any field, or (byte registers) spl to dil.
    static void rex(Bytes& bytes, bool wide, uint8_t reg, uint8_t index, uint8_t base, bool byte_register) {
        const uint8_t bits =
            static_cast<uint8_t>((wide ? 8 : 0) | ((reg >> 3) << 2) | ((index >> 3) << 1) | (base >> 3));
        if (bits != 0 || byte_register) {
            bytes.byte(static_cast<uint8_t>(0x40 | bits));
        }
    }
    static void modrm_register(Bytes& bytes, uint8_t reg, uint8_t rm) {
        bytes.byte(static_cast<uint8_t>(0xC0 | ((reg & 7) << 3) | (rm & 7)));
    }
    [[gnu::always_inline]] static void modrm_memory(Bytes& bytes, uint8_t reg, const Mem& memory) {
        const uint8_t base = memory.base & 7;
        // rsp and r12 as a base take a SIB byte; rbp and r13 with no
        // displacement would mean rip-relative, so they take a zero one.
        const bool sib = memory.has_index || base == 4;
        uint8_t mod = 2;
        if (memory.displacement == 0 && base != 5) {
            mod = 0;
        } else if (memory.displacement >= -128 && memory.displacement <= 127) {
            mod = 1;
        }
        bytes.byte(static_cast<uint8_t>((mod << 6) | ((reg & 7) << 3) | (sib ? 4 : base)));
        if (sib) {
            const uint8_t index = memory.has_index ? static_cast<uint8_t>(memory.index & 7) : 4;
            bytes.byte(static_cast<uint8_t>((index << 3) | base));
        }
        if (mod == 1) {
            bytes.byte(static_cast<uint8_t>(static_cast<int8_t>(memory.displacement)));
        } else if (mod == 2) {
            bytes.word32(static_cast<uint32_t>(memory.displacement));
        }
    }
    // [prefix] REX opcode ModRM for a register field and an operand.
    [[gnu::always_inline]] static void op_rm(Bytes& bytes, uint8_t size_of_operation, Opcode opcode, uint8_t reg,
                                             const Arg& rm, bool byte_register_field = false) {
        if (size_of_operation == 2) {
            bytes.byte(0x66);
        }
        const bool wide = size_of_operation == 8;
        const bool byte_rex = size_of_operation == 1 && (byte_register_field && reg >= 4 && reg <= 7);
        if (rm.kind == Arg::Kind::Memory) {
            rex(bytes, wide, reg, rm.mem.has_index ? rm.mem.index : 0, rm.mem.base, byte_rex);
        } else {
            rex(bytes, wide, reg, 0, rm.reg.id, byte_rex || (rm.reg.size == 1 && rm.reg.id >= 4 && rm.reg.id <= 7));
        }
        bytes.byte(opcode.first);
        if (opcode.two) {
            bytes.byte(opcode.second);
        }
        if (rm.kind == Arg::Kind::Memory) {
            modrm_memory(bytes, reg, rm.mem);
        } else {
            modrm_register(bytes, reg, rm.reg.id);
        }
    }
    // A whole instruction of that form.
    [[gnu::always_inline]] void op_rm(uint8_t size_of_operation, Opcode opcode, uint8_t reg, const Arg& rm,
                                      bool byte_register_field = false) {
        Bytes bytes = start();
        op_rm(bytes, size_of_operation, opcode, reg, rm, byte_register_field);
        finish(bytes);
    }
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

// The encodings every operation uses, inline so that the emitter's
// operations compile into straight stores of bytes.

namespace detail {
inline constexpr std::size_t unbound = std::numeric_limits<std::size_t>::max();
inline bool fits_int8(int64_t value) { return value >= -128 && value <= 127; }
inline uint8_t operand_size(const Arg& arg) { return arg.kind == Arg::Kind::Memory ? arg.mem.size : arg.reg.size; }
} // namespace detail

[[gnu::always_inline]] inline void Assembler::mov(Gp destination, Gp source) {
    op_rm(destination.size, destination.size == 1 ? 0x88 : 0x89, source.id, destination, true);
}

[[gnu::always_inline]] inline void Assembler::mov(Gp destination, const Mem& source) {
    op_rm(destination.size, destination.size == 1 ? 0x8A : 0x8B, destination.id, source, true);
}

[[gnu::always_inline]] inline void Assembler::mov(const Mem& destination, Gp source) {
    op_rm(source.size, source.size == 1 ? 0x88 : 0x89, source.id, destination, true);
}

[[gnu::always_inline]] inline void Assembler::mov(Gp destination, int64_t value) {
    Bytes bytes = start();
    const bool wide = destination.size == 8;
    if (!wide || (value >= 0 && value <= 0xFFFFFFFFll)) {
        rex(bytes, false, 0, 0, destination.id, false);
        bytes.byte(static_cast<uint8_t>(0xB8 | (destination.id & 7)));
        bytes.word32(static_cast<uint32_t>(value));
    } else if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        op_rm(bytes, 8, 0xC7, 0, destination);
        bytes.word32(static_cast<uint32_t>(value));
    } else {
        rex(bytes, true, 0, 0, destination.id, false);
        bytes.byte(static_cast<uint8_t>(0xB8 | (destination.id & 7)));
        bytes.word32(static_cast<uint32_t>(static_cast<uint64_t>(value)));
        bytes.word32(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
    }
    finish(bytes);
}

[[gnu::always_inline]] inline void Assembler::mov(const Mem& destination, int32_t value) {
    Bytes bytes = start();
    op_rm(bytes, destination.size, destination.size == 1 ? 0xC6 : 0xC7, 0, destination);
    switch (destination.size) {
    case 1:
        bytes.byte(static_cast<uint8_t>(value));
        break;
    case 2:
        bytes.byte(static_cast<uint8_t>(value));
        bytes.byte(static_cast<uint8_t>(value >> 8));
        break;
    default:
        bytes.word32(static_cast<uint32_t>(value));
        break;
    }
    finish(bytes);
}

[[gnu::always_inline]] inline void Assembler::movzx(Gp destination, const Arg& source) {
    op_rm(destination.size, {0x0F, static_cast<uint8_t>(detail::operand_size(source) == 1 ? 0xB6 : 0xB7)},
          destination.id, source);
}

[[gnu::always_inline]] inline void Assembler::movsx(Gp destination, const Arg& source) {
    op_rm(destination.size, {0x0F, static_cast<uint8_t>(detail::operand_size(source) == 1 ? 0xBE : 0xBF)},
          destination.id, source);
}

[[gnu::always_inline]] inline void Assembler::movsxd(Gp destination, const Arg& source) {
    op_rm(8, 0x63, destination.id, source);
}

[[gnu::always_inline]] inline void Assembler::lea(Gp destination, const Mem& source) {
    op_rm(8, 0x8D, destination.id, source);
}

[[gnu::always_inline]] inline void Assembler::alu(Alu op, const Arg& destination, const Arg& source) {
    const uint8_t size = detail::operand_size(destination);
    const auto base = static_cast<uint8_t>(static_cast<uint8_t>(op) << 3);
    const uint8_t byte_form = size == 1 ? 0 : 1;
    if (source.kind == Arg::Kind::Immediate) {
        Bytes bytes = start();
        const bool short_form = size != 1 && detail::fits_int8(source.immediate);
        op_rm(bytes, size, size == 1 ? 0x80 : short_form ? 0x83 : 0x81, static_cast<uint8_t>(op), destination);
        if (size == 1 || short_form) {
            bytes.byte(static_cast<uint8_t>(source.immediate));
        } else if (size == 2) {
            bytes.byte(static_cast<uint8_t>(source.immediate));
            bytes.byte(static_cast<uint8_t>(source.immediate >> 8));
        } else {
            bytes.word32(static_cast<uint32_t>(source.immediate));
        }
        finish(bytes);
        return;
    }
    if (source.kind == Arg::Kind::Memory) {
        op_rm(size, static_cast<uint8_t>(base | 2 | byte_form), destination.reg.id, source, true);
        return;
    }
    op_rm(size, static_cast<uint8_t>(base | byte_form), source.reg.id, destination, true);
}

[[gnu::always_inline]] inline void Assembler::shift(Shift op, Gp destination, uint8_t amount) {
    Bytes bytes = start();
    op_rm(bytes, destination.size, 0xC1, static_cast<uint8_t>(op), destination);
    bytes.byte(amount);
    finish(bytes);
}

[[gnu::always_inline]] inline void Assembler::shift_by_cl(Shift op, Gp destination) {
    op_rm(destination.size, 0xD3, static_cast<uint8_t>(op), destination);
}

[[gnu::always_inline]] inline void Assembler::imul(Gp destination, const Arg& source) {
    op_rm(destination.size, {0x0F, 0xAF}, destination.id, source);
}

[[gnu::always_inline]] inline void Assembler::setcc(Cond condition, Gp destination) {
    op_rm(1, {0x0F, static_cast<uint8_t>(0x90 | static_cast<uint8_t>(condition))}, 0, destination.r8());
}

[[gnu::always_inline]] inline void Assembler::jump_to(AsmLabel target, Opcode long_opcode, uint8_t short_opcode) {
    Bytes bytes = start();
    const std::size_t bound = labels_[target.id];
    if (bound != detail::unbound) {
        // A label already behind: the short form when it reaches.
        const int64_t relative = static_cast<int64_t>(bound) - static_cast<int64_t>(size_ + 2);
        if (detail::fits_int8(relative)) {
            bytes.byte(short_opcode);
            bytes.byte(static_cast<uint8_t>(static_cast<int8_t>(relative)));
            finish(bytes);
            return;
        }
    }
    bytes.byte(long_opcode.first);
    if (long_opcode.two) {
        bytes.byte(long_opcode.second);
    }
    label_displacement(bytes, target);
    finish(bytes);
}

[[gnu::always_inline]] inline void Assembler::jmp(AsmLabel target) { jump_to(target, 0xE9, 0xEB); }

[[gnu::always_inline]] inline void Assembler::jcc(Cond condition, AsmLabel target) {
    jump_to(target, {0x0F, static_cast<uint8_t>(0x80 | static_cast<uint8_t>(condition))},
            static_cast<uint8_t>(0x70 | static_cast<uint8_t>(condition)));
}

} // namespace native_emitter::x86_64
