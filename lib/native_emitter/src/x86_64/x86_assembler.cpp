#include "x86_assembler.hpp"

#include <algorithm>
#include <cstring>
#include <limits>

namespace native_emitter::x86_64 {

namespace {

constexpr std::size_t unbound = std::numeric_limits<std::size_t>::max();

bool fits_int8(int64_t value) { return value >= -128 && value <= 127; }

// spl, bpl, sil and dil are only reachable as bytes with a REX prefix.
bool needs_rex_as_byte(const Gp& reg) { return reg.size == 1 && reg.id >= 4 && reg.id <= 7; }

uint8_t operand_size(const Arg& arg) { return arg.kind == Arg::Kind::Memory ? arg.mem.size : arg.reg.size; }

} // namespace

void Assembler::grow(std::size_t at_least) {
    const std::size_t capacity = std::max({capacity_ * 2, size_ + at_least, std::size_t{4096}});
    std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
    if (size_ != 0) {
        std::memcpy(grown.get(), buffer_.get(), size_);
    }
    buffer_ = std::move(grown);
    capacity_ = capacity;
}

AsmLabel Assembler::new_label() {
    labels_.push_back(unbound);
    return AsmLabel{static_cast<uint32_t>(labels_.size() - 1)};
}

void Assembler::bind(AsmLabel label) { labels_[label.id] = size_; }

std::size_t Assembler::label_offset(AsmLabel label) const { return labels_[label.id]; }

void Assembler::embed(const void* data, std::size_t size) {
    if (size_ + size > capacity_) {
        grow(size);
    }
    std::memcpy(buffer_.get() + size_, data, size);
    size_ += size;
}

bool Assembler::resolve() {
    for (const Fixup& fixup : fixups_) {
        const std::size_t target = labels_[fixup.label];
        if (target == unbound) {
            return false;
        }
        const auto relative =
            static_cast<int32_t>(static_cast<int64_t>(target) - static_cast<int64_t>(fixup.position + 4));
        std::memcpy(buffer_.get() + fixup.position, &relative, sizeof(relative));
    }
    fixups_.clear();
    return true;
}

void Assembler::word32(uint32_t value) {
    for (int i = 0; i < 4; i++) {
        byte(static_cast<uint8_t>(value >> (8 * i)));
    }
}

void Assembler::rex(bool wide, uint8_t reg, uint8_t index, uint8_t base, bool byte_register) {
    const uint8_t bits = static_cast<uint8_t>((wide ? 8 : 0) | ((reg >> 3) << 2) | ((index >> 3) << 1) | (base >> 3));
    if (bits != 0 || byte_register) {
        byte(static_cast<uint8_t>(0x40 | bits));
    }
}

void Assembler::modrm_register(uint8_t reg, uint8_t rm) {
    byte(static_cast<uint8_t>(0xC0 | ((reg & 7) << 3) | (rm & 7)));
}

void Assembler::modrm_memory(uint8_t reg, const Mem& memory) {
    const uint8_t base = memory.base & 7;
    // rsp and r12 as a base take a SIB byte; rbp and r13 with no
    // displacement would mean rip-relative, so they take a zero one.
    const bool sib = memory.has_index || base == 4;
    uint8_t mod = 2;
    if (memory.displacement == 0 && base != 5) {
        mod = 0;
    } else if (fits_int8(memory.displacement)) {
        mod = 1;
    }
    byte(static_cast<uint8_t>((mod << 6) | ((reg & 7) << 3) | (sib ? 4 : base)));
    if (sib) {
        const uint8_t index = memory.has_index ? static_cast<uint8_t>(memory.index & 7) : 4;
        byte(static_cast<uint8_t>((index << 3) | base));
    }
    if (mod == 1) {
        byte(static_cast<uint8_t>(static_cast<int8_t>(memory.displacement)));
    } else if (mod == 2) {
        word32(static_cast<uint32_t>(memory.displacement));
    }
}

void Assembler::op_rm(uint8_t size_of_operation, Opcode opcode, uint8_t reg, const Arg& rm, bool byte_register_field) {
    start_instruction();
    if (size_of_operation == 2) {
        byte(0x66);
    }
    const bool wide = size_of_operation == 8;
    const bool byte_rex = size_of_operation == 1 && (byte_register_field && reg >= 4 && reg <= 7);
    if (rm.kind == Arg::Kind::Memory) {
        rex(wide, reg, rm.mem.has_index ? rm.mem.index : 0, rm.mem.base, byte_rex);
    } else {
        rex(wide, reg, 0, rm.reg.id, byte_rex || needs_rex_as_byte(rm.reg));
    }
    byte(opcode.first);
    if (opcode.two) {
        byte(opcode.second);
    }
    if (rm.kind == Arg::Kind::Memory) {
        modrm_memory(reg, rm.mem);
    } else {
        modrm_register(reg, rm.reg.id);
    }
}

void Assembler::op_xmm(uint8_t prefix, bool wide, uint8_t opcode, uint8_t reg, const XmmArg& rm) {
    start_instruction();
    if (prefix != 0) {
        byte(prefix);
    }
    if (rm.is_register) {
        rex(wide, reg, 0, rm.reg.id, false);
    } else {
        rex(wide, reg, rm.mem.has_index ? rm.mem.index : 0, rm.mem.base, false);
    }
    byte(0x0F);
    byte(opcode);
    if (rm.is_register) {
        modrm_register(reg, rm.reg.id);
    } else {
        modrm_memory(reg, rm.mem);
    }
}

void Assembler::op_xmm_gp(uint8_t prefix, bool wide, uint8_t opcode, uint8_t reg, const Arg& rm) {
    if (rm.kind == Arg::Kind::Memory) {
        op_xmm(prefix, wide, opcode, reg, XmmArg(rm.mem));
        return;
    }
    // A general register in the ModRM's register-or-memory field.
    op_xmm(prefix, wide, opcode, reg, XmmArg(Xmm{rm.reg.id}));
}

void Assembler::mov(Gp destination, Gp source) {
    op_rm(destination.size, destination.size == 1 ? 0x88 : 0x89, source.id, destination, true);
}

void Assembler::mov(Gp destination, const Mem& source) {
    op_rm(destination.size, destination.size == 1 ? 0x8A : 0x8B, destination.id, source, true);
}

void Assembler::mov(const Mem& destination, Gp source) {
    op_rm(source.size, source.size == 1 ? 0x88 : 0x89, source.id, destination, true);
}

void Assembler::mov(Gp destination, int64_t value) {
    start_instruction();
    const bool wide = destination.size == 8;
    if (!wide || (value >= 0 && value <= 0xFFFFFFFFll)) {
        rex(false, 0, 0, destination.id, false);
        byte(static_cast<uint8_t>(0xB8 | (destination.id & 7)));
        word32(static_cast<uint32_t>(value));
        return;
    }
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        op_rm(8, 0xC7, 0, destination);
        word32(static_cast<uint32_t>(value));
        return;
    }
    rex(true, 0, 0, destination.id, false);
    byte(static_cast<uint8_t>(0xB8 | (destination.id & 7)));
    word32(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    word32(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
}

void Assembler::mov(const Mem& destination, int32_t value) {
    op_rm(destination.size, destination.size == 1 ? 0xC6 : 0xC7, 0, destination);
    switch (destination.size) {
    case 1:
        byte(static_cast<uint8_t>(value));
        break;
    case 2:
        byte(static_cast<uint8_t>(value));
        byte(static_cast<uint8_t>(value >> 8));
        break;
    default:
        word32(static_cast<uint32_t>(value));
        break;
    }
}

void Assembler::movzx(Gp destination, const Arg& source) {
    op_rm(destination.size, {0x0F, static_cast<uint8_t>(operand_size(source) == 1 ? 0xB6 : 0xB7)}, destination.id,
          source);
}

void Assembler::movsx(Gp destination, const Arg& source) {
    op_rm(destination.size, {0x0F, static_cast<uint8_t>(operand_size(source) == 1 ? 0xBE : 0xBF)}, destination.id,
          source);
}

void Assembler::movsxd(Gp destination, const Arg& source) { op_rm(8, 0x63, destination.id, source); }

void Assembler::lea(Gp destination, const Mem& source) { op_rm(8, 0x8D, destination.id, source); }

void Assembler::lea(Gp destination, AsmLabel label) {
    start_instruction();
    rex(true, destination.id, 0, 0, false);
    byte(0x8D);
    // mod 00 with rm 101: a 32-bit displacement from the next instruction,
    // which the displacement ends.
    byte(static_cast<uint8_t>(0x05 | ((destination.id & 7) << 3)));
    fixups_.push_back({size_, label.id});
    word32(0);
}

void Assembler::alu(Alu op, const Arg& destination, const Arg& source) {
    const uint8_t size = operand_size(destination);
    const auto base = static_cast<uint8_t>(static_cast<uint8_t>(op) << 3);
    const uint8_t byte_form = size == 1 ? 0 : 1;
    if (source.kind == Arg::Kind::Immediate) {
        const bool short_form = size != 1 && fits_int8(source.immediate);
        op_rm(size, size == 1 ? 0x80 : short_form ? 0x83 : 0x81, static_cast<uint8_t>(op), destination);
        if (size == 1 || short_form) {
            byte(static_cast<uint8_t>(source.immediate));
        } else if (size == 2) {
            byte(static_cast<uint8_t>(source.immediate));
            byte(static_cast<uint8_t>(source.immediate >> 8));
        } else {
            word32(static_cast<uint32_t>(source.immediate));
        }
        return;
    }
    if (source.kind == Arg::Kind::Memory) {
        op_rm(size, static_cast<uint8_t>(base | 2 | byte_form), destination.reg.id, source, true);
        return;
    }
    op_rm(size, static_cast<uint8_t>(base | byte_form), source.reg.id, destination, true);
}

void Assembler::shift(Shift op, Gp destination, uint8_t amount) {
    op_rm(destination.size, 0xC1, static_cast<uint8_t>(op), destination);
    byte(amount);
}

void Assembler::shift_by_cl(Shift op, Gp destination) {
    op_rm(destination.size, 0xD3, static_cast<uint8_t>(op), destination);
}

void Assembler::imul(Gp destination, const Arg& source) {
    op_rm(destination.size, {0x0F, 0xAF}, destination.id, source);
}

void Assembler::group3(Group3 op, const Arg& operand) {
    op_rm(operand_size(operand), 0xF7, static_cast<uint8_t>(op), operand);
}

void Assembler::cqo() {
    start_instruction();
    byte(0x48);
    byte(0x99);
}

void Assembler::setcc(Cond condition, Gp destination) {
    op_rm(1, {0x0F, static_cast<uint8_t>(0x90 | static_cast<uint8_t>(condition))}, 0, destination.r8());
}

void Assembler::bit_complement(Gp reg, uint8_t bit) {
    op_rm(8, {0x0F, 0xBA}, 7, reg.r64());
    byte(bit);
}

void Assembler::bit_reset(Gp reg, uint8_t bit) {
    op_rm(8, {0x0F, 0xBA}, 6, reg.r64());
    byte(bit);
}

void Assembler::jump_to(AsmLabel target, Opcode long_opcode, uint8_t short_opcode) {
    start_instruction();
    const std::size_t bound = labels_[target.id];
    if (bound != unbound) {
        // A label already behind: the short form when it reaches.
        const int64_t relative = static_cast<int64_t>(bound) - static_cast<int64_t>(size_ + 2);
        if (fits_int8(relative)) {
            byte(short_opcode);
            byte(static_cast<uint8_t>(static_cast<int8_t>(relative)));
            return;
        }
    }
    byte(long_opcode.first);
    if (long_opcode.two) {
        byte(long_opcode.second);
    }
    fixups_.push_back({size_, target.id});
    word32(0);
}

void Assembler::jmp(AsmLabel target) { jump_to(target, 0xE9, 0xEB); }

void Assembler::jcc(Cond condition, AsmLabel target) {
    jump_to(target, {0x0F, static_cast<uint8_t>(0x80 | static_cast<uint8_t>(condition))},
            static_cast<uint8_t>(0x70 | static_cast<uint8_t>(condition)));
}

void Assembler::jmp(const Arg& target) {
    Arg operand = target;
    // A near jump's operand is 64 bits without REX.W.
    if (operand.kind == Arg::Kind::Register) {
        operand.reg.size = 4;
    } else {
        operand.mem.size = 4;
    }
    op_rm(4, 0xFF, 4, operand);
}

void Assembler::call(AsmLabel target) {
    start_instruction();
    byte(0xE8);
    fixups_.push_back({size_, target.id});
    word32(0);
}

void Assembler::call(Gp target) { op_rm(4, 0xFF, 2, target.r32()); }

void Assembler::ret() {
    start_instruction();
    byte(0xC3);
}

void Assembler::push(Gp reg) {
    start_instruction();
    rex(false, 0, 0, reg.id, false);
    byte(static_cast<uint8_t>(0x50 | (reg.id & 7)));
}

void Assembler::pop(Gp reg) {
    start_instruction();
    rex(false, 0, 0, reg.id, false);
    byte(static_cast<uint8_t>(0x58 | (reg.id & 7)));
}

void Assembler::sse(Sse op, Scalar precision, Xmm destination, const XmmArg& source) {
    op_xmm(static_cast<uint8_t>(precision), false, static_cast<uint8_t>(op), destination.id, source);
}

void Assembler::sse_store(Scalar precision, const Mem& destination, Xmm source) {
    op_xmm(static_cast<uint8_t>(precision), false, static_cast<uint8_t>(Sse::MoveStore), source.id,
           XmmArg(destination));
}

void Assembler::movaps(Xmm destination, Xmm source) { op_xmm(0, false, 0x28, destination.id, XmmArg(source)); }

void Assembler::ucomis(Scalar precision, Xmm lhs, const XmmArg& rhs) {
    op_xmm(precision == Scalar::Single ? 0 : 0x66, false, 0x2E, lhs.id, rhs);
}

void Assembler::convert_from_integer(Scalar precision, Xmm destination, const Arg& source) {
    op_xmm_gp(static_cast<uint8_t>(precision), operand_size(source) == 8, 0x2A, destination.id, source);
}

void Assembler::truncate_to_integer(Scalar precision, Gp destination, const XmmArg& source) {
    op_xmm(static_cast<uint8_t>(precision), destination.size == 8, 0x2C, destination.id, source);
}

void Assembler::round_to_integer(Scalar precision, Gp destination, const XmmArg& source) {
    op_xmm(static_cast<uint8_t>(precision), destination.size == 8, 0x2D, destination.id, source);
}

void Assembler::move_to_xmm(Xmm destination, const Arg& source) {
    op_xmm_gp(0x66, operand_size(source) == 8, 0x6E, destination.id, source);
}

void Assembler::move_from_xmm(Gp destination, Xmm source) {
    op_xmm_gp(0x66, destination.size == 8, 0x7E, source.id, destination);
}

} // namespace native_emitter::x86_64
