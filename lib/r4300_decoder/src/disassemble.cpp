// Instruction text. Registers carry their o32 names, float registers "$f"
// and their number, other coprocessor registers "$" and their number;
// logical immediates, shift amounts and codes are hexadecimal, arithmetic
// immediates and memory offsets signed decimal, targets absolute addresses.
#include "instruction_info.hpp"

#include <r4300_decoder/instruction.hpp>

#include <array>
#include <charconv>

namespace r4300 {

namespace {

// Indexed by register number, so the order is fixed: t8 and t9 are 24 and 25, apart from t0 to t7
// at 8 to 15.
constexpr std::array<std::string_view, 32> gpr_names = {
    "zero", "at", "v0", "v1", "a0", "a1", "a2", "a3", "t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7",
    "s0",   "s1", "s2", "s3", "s4", "s5", "s6", "s7", "t8", "t9", "k0", "k1", "gp", "sp", "s8", "ra"};

// Builds the text from left to right. Each operand method writes its own separator and returns the
// object, so calls chain in the order the operands are to appear.
class Text {
public:
    explicit Text(std::string_view mnemonic) : text_(mnemonic) {}

    // The number is not checked and must be 0 to 31, which the five-bit field accessors of
    // `Instruction` guarantee.
    Text& gpr(int number) { return operand(gpr_names[static_cast<std::size_t>(number)]); }
    Text& fpr(int number) {
        separate();
        text_ += "$f";
        return digits(static_cast<uint32_t>(number), 10);
    }
    Text& coprocessor_register(int number) {
        separate();
        text_ += '$';
        return digits(static_cast<uint32_t>(number), 10);
    }
    Text& hex(uint32_t value) {
        separate();
        text_ += "0x";
        return digits(value, 16);
    }
    Text& signed_decimal(int32_t value) {
        separate();
        return signed_digits(value);
    }
    // "offset(base)", the address of a load or store.
    Text& memory(int16_t offset, int base) {
        // One separator for the whole address, since offset and base form a single operand: offset
        // -4 with base 29 gives "-4(sp)".
        separate();
        signed_digits(offset);
        text_ += '(';
        text_ += gpr_names[static_cast<std::size_t>(base)];
        text_ += ')';
        return *this;
    }
    Text& operand(std::string_view name) {
        separate();
        text_ += name;
        return *this;
    }
    // Moves the string out, so it has to be the last call on the object.
    std::string take() { return std::move(text_); }

private:
    // A space comes before the first operand and a comma before each later one. An instruction
    // without operands thus ends in no trailing space.
    void separate() {
        text_ += first_ ? ' ' : ',';
        first_ = false;
    }
    Text& digits(uint32_t value, int base) {
        // A 32-bit value needs at most ten decimal digits, or eleven characters with a sign, so 16
        // always suffice. `to_chars` writes no terminator, hence the append up to `end`.
        std::array<char, 16> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, base).ptr;
        text_.append(buffer.data(), end);
        return *this;
    }
    Text& signed_digits(int32_t value) {
        std::array<char, 16> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
        text_.append(buffer.data(), end);
        return *this;
    }

    std::string text_;
    bool first_ = true;
};

// The returned view points either at a literal or into `storage`, so the caller must keep
// `storage` alive and unchanged while using it.
std::string_view cop1_control_name(int number, std::string& storage) {
    // The implementation/revision and control/status registers have names.
    if (number == 0) {
        return "c1_fir";
    }
    if (number == 31) {
        return "c1_fcsr";
    }
    // Appended rather than `"$" + text`: GCC 12 at -O3 takes the insert at
    // the front of a temporary for an overlapping copy (-Werror=restrict).
    storage = std::string("$").append(std::to_string(number));
    return storage;
}

} // namespace

// The identity's table entry supplies the mnemonic and the format, and the format decides which
// fields are printed and in what order. 0x00041023 is `negu` with rd = 2 and rt = 4, which reads
// "negu v0,a0".
std::string Instruction::disassemble() const {
    const InstructionInfo& info = instruction_info(id_);
    Text text(info.mnemonic);
    // The same 16 bits serve as a signed number here and as an unsigned one through `immediate()`:
    // 0xFFE0 prints as -32 or as 0xffe0, depending on the format.
    const int16_t offset = static_cast<int16_t>(immediate());
    switch (info.format) {
    case Format::None:
    case Format::Nop:
        break;
    case Format::RdRsRt:
        text.gpr(rd()).gpr(rs()).gpr(rt());
        break;
    case Format::RdRt:
        text.gpr(rd()).gpr(rt());
        break;
    case Format::RdRtSa:
        text.gpr(rd()).gpr(rt()).hex(static_cast<uint32_t>(sa()));
        break;
    case Format::RdRtRs:
        text.gpr(rd()).gpr(rt()).gpr(rs());
        break;
    case Format::Rs:
        text.gpr(rs());
        break;
    case Format::Rd:
        text.gpr(rd());
        break;
    case Format::Jalr:
        // Linking through ra is the usual form and leaves the register out.
        if (rd() != 31) {
            text.gpr(rd());
        }
        text.gpr(rs());
        break;
    case Format::RsRt:
        text.gpr(rs()).gpr(rt());
        break;
    case Format::DivRsRt:
        // The first operand is a fixed "zero", not a field of the word: rs = 4 and rt = 5 give
        // "zero,a0,a1".
        text.gpr(0).gpr(rs()).gpr(rt());
        break;
    case Format::TrapRsRt: {
        text.gpr(rs()).gpr(rt());
        // Bits 6 to 15, the positions of rd and sa. A code of zero is left out of the text.
        const uint32_t code = (word_ >> 6) & 0x3FF;
        if (code != 0) {
            text.hex(code);
        }
        break;
    }
    case Format::Syscall: {
        const uint32_t code = (word_ >> 6) & 0xFFFFF;
        if (code != 0) {
            text.hex(code);
        }
        break;
    }
    case Format::Break: {
        // The 20 free bits are read as two codes of ten. 0x0007000D gives "break 0x7".
        const uint32_t code = (word_ >> 16) & 0x3FF;
        const uint32_t second_code = (word_ >> 6) & 0x3FF;
        // The first code is printed even when zero if the second is not, or the second would be
        // taken for it: 0x000001CD gives "break 0x0,0x7".
        if (code != 0 || second_code != 0) {
            text.hex(code);
        }
        if (second_code != 0) {
            text.hex(second_code);
        }
        break;
    }
    case Format::BranchRsRt:
        text.gpr(rs()).gpr(rt()).hex(branch_target());
        break;
    case Format::BranchRs:
        text.gpr(rs()).hex(branch_target());
        break;
    case Format::BranchTarget:
    case Format::Jump:
        text.hex(branch_target());
        break;
    case Format::RtRsSigned:
        text.gpr(rt()).gpr(rs()).signed_decimal(offset);
        break;
    case Format::RtRsUnsigned:
        text.gpr(rt()).gpr(rs()).hex(immediate());
        break;
    case Format::RtUnsigned:
        text.gpr(rt()).hex(immediate());
        break;
    case Format::RsImmediate:
        text.gpr(rs()).signed_decimal(offset);
        break;
    case Format::GprMemory:
        text.gpr(rt()).memory(offset, rs());
        break;
    case Format::FprMemory:
        text.fpr(ft()).memory(offset, rs());
        break;
    case Format::Cop2Memory:
        text.coprocessor_register(rt()).memory(offset, rs());
        break;
    case Format::Cache:
        // The rt field is a number here, so it must not go through the register names.
        text.hex(static_cast<uint32_t>(rt())).memory(offset, rs());
        break;
    case Format::GprCop0:
    case Format::GprCop2:
        text.gpr(rt()).coprocessor_register(rd());
        break;
    case Format::GprFpr:
        text.gpr(rt()).fpr(fs());
        break;
    case Format::GprCop1Control: {
        // Declared outside the call because the view returned by `cop1_control_name` may point
        // into it until `operand` has copied the text.
        std::string storage;
        text.gpr(rt()).operand(cop1_control_name(cop1_control_register(), storage));
        break;
    }
    case Format::CopOperation:
        // Bits 0 to 24; bit 25 only marks the word as an operation.
        text.hex(word_ & 0x01FFFFFF);
        break;
    case Format::FdFsFt:
        text.fpr(fd()).fpr(fs()).fpr(ft());
        break;
    case Format::FdFs:
        text.fpr(fd()).fpr(fs());
        break;
    case Format::FsFt:
        text.fpr(fs()).fpr(ft());
        break;
    case Format::Invalid:
        text.hex(word_);
        break;
    }
    return text.take();
}

} // namespace r4300
