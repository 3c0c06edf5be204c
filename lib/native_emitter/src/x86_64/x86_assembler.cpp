#include "x86_assembler.hpp"

#include <algorithm>
#include <cstring>

namespace native_emitter::x86_64 {

void Assembler::grow(std::size_t at_least) {
    const std::size_t capacity = std::max({capacity_ * 2, size_ + at_least, std::size_t{4096}});
    std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
    if (size_ != 0) {
        std::memcpy(grown.get(), buffer_.get(), size_);
    }
    buffer_ = std::move(grown);
    capacity_ = capacity;
}

void Assembler::reserve(std::size_t code_bytes, std::size_t labels) {
    if (code_bytes > capacity_) {
        grow(code_bytes - size_);
    }
    labels_.reserve(labels);
    fixups_.reserve(labels);
}

AsmLabel Assembler::new_label() {
    labels_.push_back(detail::unbound);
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
        if (target == detail::unbound) {
            return false;
        }
        const auto relative =
            static_cast<int32_t>(static_cast<int64_t>(target) - static_cast<int64_t>(fixup.position + 4));
        std::memcpy(buffer_.get() + fixup.position, &relative, sizeof(relative));
    }
    fixups_.clear();
    return true;
}

void Assembler::op_xmm(uint8_t prefix, bool wide, uint8_t opcode, uint8_t reg, const XmmArg& rm) {
    Bytes bytes = start();
    if (prefix != 0) {
        bytes.byte(prefix);
    }
    if (rm.is_register) {
        rex(bytes, wide, reg, 0, rm.reg.id, false);
    } else {
        rex(bytes, wide, reg, rm.mem.has_index ? rm.mem.index : 0, rm.mem.base, false);
    }
    bytes.byte(0x0F);
    bytes.byte(opcode);
    if (rm.is_register) {
        modrm_register(bytes, reg, rm.reg.id);
    } else {
        modrm_memory(bytes, reg, rm.mem);
    }
    finish(bytes);
}

void Assembler::op_xmm_gp(uint8_t prefix, bool wide, uint8_t opcode, uint8_t reg, const Arg& rm) {
    if (rm.kind == Arg::Kind::Memory) {
        op_xmm(prefix, wide, opcode, reg, XmmArg(rm.mem));
        return;
    }
    // A general register in the ModRM's register-or-memory field.
    op_xmm(prefix, wide, opcode, reg, XmmArg(Xmm{rm.reg.id}));
}

void Assembler::lea(Gp destination, AsmLabel label) {
    Bytes bytes = start();
    rex(bytes, true, destination.id, 0, 0, false);
    bytes.byte(0x8D);
    // mod 00 with rm 101: a 32-bit displacement from the next instruction,
    // which the displacement ends.
    bytes.byte(static_cast<uint8_t>(0x05 | ((destination.id & 7) << 3)));
    label_displacement(bytes, label);
    finish(bytes);
}

void Assembler::group3(Group3 op, const Arg& operand) {
    op_rm(detail::operand_size(operand), 0xF7, static_cast<uint8_t>(op), operand);
}

void Assembler::cqo() {
    Bytes bytes = start();
    bytes.byte(0x48);
    bytes.byte(0x99);
    finish(bytes);
}

void Assembler::bit_complement(Gp reg, uint8_t bit) {
    Bytes bytes = start();
    op_rm(bytes, 8, {0x0F, 0xBA}, 7, reg.r64());
    bytes.byte(bit);
    finish(bytes);
}

void Assembler::bit_reset(Gp reg, uint8_t bit) {
    Bytes bytes = start();
    op_rm(bytes, 8, {0x0F, 0xBA}, 6, reg.r64());
    bytes.byte(bit);
    finish(bytes);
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
    Bytes bytes = start();
    bytes.byte(0xE8);
    label_displacement(bytes, target);
    finish(bytes);
}

void Assembler::call(Gp target) { op_rm(4, 0xFF, 2, target.r32()); }

void Assembler::ret() {
    Bytes bytes = start();
    bytes.byte(0xC3);
    finish(bytes);
}

void Assembler::push(Gp reg) {
    Bytes bytes = start();
    rex(bytes, false, 0, 0, reg.id, false);
    bytes.byte(static_cast<uint8_t>(0x50 | (reg.id & 7)));
    finish(bytes);
}

void Assembler::pop(Gp reg) {
    Bytes bytes = start();
    rex(bytes, false, 0, 0, reg.id, false);
    bytes.byte(static_cast<uint8_t>(0x58 | (reg.id & 7)));
    finish(bytes);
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
    op_xmm_gp(static_cast<uint8_t>(precision), detail::operand_size(source) == 8, 0x2A, destination.id, source);
}

void Assembler::truncate_to_integer(Scalar precision, Gp destination, const XmmArg& source) {
    op_xmm(static_cast<uint8_t>(precision), destination.size == 8, 0x2C, destination.id, source);
}

void Assembler::round_to_integer(Scalar precision, Gp destination, const XmmArg& source) {
    op_xmm(static_cast<uint8_t>(precision), destination.size == 8, 0x2D, destination.id, source);
}

void Assembler::move_to_xmm(Xmm destination, const Arg& source) {
    op_xmm_gp(0x66, detail::operand_size(source) == 8, 0x6E, destination.id, source);
}

void Assembler::move_from_xmm(Gp destination, Xmm source) {
    op_xmm_gp(0x66, destination.size == 8, 0x7E, source.id, destination);
}

} // namespace native_emitter::x86_64
