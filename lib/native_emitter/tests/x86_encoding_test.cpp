// The encoder's bytes, read back by the binutils disassembler: each form in
// the registers and memory operands whose encodings take the special cases
// (REX for r8-r15 and for sil/dil as bytes, a SIB byte for rsp and r12 as a
// base, a displacement for rbp and r13, short and long immediates and
// jumps), against the instruction text the architecture gives it.
#include "x86_64/x86_assembler.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace native_emitter::x86_64;
using namespace native_emitter::x86_64::regs;

// One call on the assembler and the single line of disassembly it must produce. A lambda that
// emitted two instructions would shift every later case against its text.
struct Case {
    std::function<void(Assembler&)> emit;
    const char* text; // as objdump writes it, operands in AT&T order
};

// The false marks the operand as having no index register. The size is in bytes and matters where
// no register gives the width: a store of an immediate reads back as movq with size 8 and movb
// with size 1.
Mem at(Gp base, int32_t displacement, uint8_t size = 8) { return {base.id, 0, false, displacement, size}; }
Mem indexed(Gp base, Gp index, int32_t displacement, uint8_t size) {
    return {base.id, index.id, true, displacement, size};
}

// The texts keep objdump's padding after short mnemonics, since they are compared as whole
// strings. The three constant moves show the forms by length: 0x12345678 goes through ecx, which
// clears the upper half; -2 is a sign-extended 32-bit immediate; only a full 64-bit value needs
// movabs. In the conversion between precisions, Scalar::Single names the source, hence cvtss2sd.
const Case cases[] = {
    {[](Assembler& a) { a.mov(r15, rsi); }, "mov    %rsi,%r15"},
    {[](Assembler& a) { a.mov(eax, r12.r32()); }, "mov    %r12d,%eax"},
    {[](Assembler& a) { a.mov(r13, at(rbp, 0x28)); }, "mov    0x28(%rbp),%r13"},
    {[](Assembler& a) { a.mov(at(r13, 0), rdi); }, "mov    %rdi,0x0(%r13)"},
    {[](Assembler& a) { a.mov(at(rsp, 8), rax); }, "mov    %rax,0x8(%rsp)"},
    {[](Assembler& a) { a.mov(at(r12, -0x200), r9); }, "mov    %r9,-0x200(%r12)"},
    {[](Assembler& a) { a.mov(indexed(rbx, r8, 4, 1), rsi.r8()); }, "mov    %sil,0x4(%rbx,%r8,1)"},
    {[](Assembler& a) { a.mov(indexed(rbx, r10, 0, 2), r14.r16()); }, "mov    %r14w,(%rbx,%r10,1)"},
    {[](Assembler& a) { a.mov(rcx, int64_t{0x12345678}); }, "mov    $0x12345678,%ecx"},
    {[](Assembler& a) { a.mov(r11, int64_t{-2}); }, "mov    $0xfffffffffffffffe,%r11"},
    {[](Assembler& a) { a.mov(rax, int64_t{0x123456789ABCDEF0}); }, "movabs $0x123456789abcdef0,%rax"},
    {[](Assembler& a) { a.mov(at(rbp, 0x10, 8), int32_t{-1}); }, "movq   $0xffffffffffffffff,0x10(%rbp)"},
    {[](Assembler& a) { a.mov(at(rbx, 3, 1), int32_t{0x7F}); }, "movb   $0x7f,0x3(%rbx)"},
    {[](Assembler& a) { a.movzx(r9.r32(), at(rbx, 0, 1)); }, "movzbl (%rbx),%r9d"},
    {[](Assembler& a) { a.movzx(eax, al); }, "movzbl %al,%eax"},
    {[](Assembler& a) { a.movsx(r8, indexed(rbx, r8, 0, 2)); }, "movswq (%rbx,%r8,1),%r8"},
    {[](Assembler& a) { a.movsxd(r12, r12.r32()); }, "movslq %r12d,%r12"},
    {[](Assembler& a) { a.lea(rdi, at(rbx, INT32_MIN)); }, "lea    -0x80000000(%rbx),%rdi"},
    {[](Assembler& a) { a.alu(Alu::Add, r14.r32(), Arg::imm(2)); }, "add    $0x2,%r14d"},
    {[](Assembler& a) { a.alu(Alu::Sub, rsp, Arg::imm(0x18)); }, "sub    $0x18,%rsp"},
    {[](Assembler& a) { a.alu(Alu::Xor, r8, Arg::imm(0x8320)); }, "xor    $0x8320,%r8"},
    {[](Assembler& a) { a.alu(Alu::Cmp, at(rbp, 0x38), Arg::imm(0)); }, "cmpq   $0x0,0x38(%rbp)"},
    {[](Assembler& a) { a.alu(Alu::Or, r10, at(r15, 8)); }, "or     0x8(%r15),%r10"},
    {[](Assembler& a) { a.alu(Alu::And, al, cl); }, "and    %cl,%al"},
    {[](Assembler& a) { a.shift(Shift::Sar, r9, 48); }, "sar    $0x30,%r9"},
    {[](Assembler& a) { a.shift_by_cl(Shift::Shl, rsi.r32()); }, "shl    %cl,%esi"},
    {[](Assembler& a) { a.shift(Shift::Rol, r11, 32); }, "rol    $0x20,%r11"},
    {[](Assembler& a) { a.imul(r8, r9); }, "imul   %r9,%r8"},
    {[](Assembler& a) { a.group3(Group3::Idiv, r9); }, "idiv   %r9"},
    {[](Assembler& a) { a.group3(Group3::Mul, at(rbp, 0x20)); }, "mulq   0x20(%rbp)"},
    {[](Assembler& a) { a.cqo(); }, "cqto"},
    {[](Assembler& a) { a.setcc(Cond::B, al); }, "setb   %al"},
    {[](Assembler& a) { a.bit_complement(rax, 63); }, "btc    $0x3f,%rax"},
    {[](Assembler& a) { a.jmp(Arg(indexed(r9, r8, 0, 8))); }, "jmp    *(%r9,%r8,1)"},
    {[](Assembler& a) { a.call(r11); }, "call   *%r11"},
    {[](Assembler& a) { a.push(r15); }, "push   %r15"},
    {[](Assembler& a) { a.pop(rbx); }, "pop    %rbx"},
    {[](Assembler& a) { a.sse(Sse::Mul, Scalar::Single, Xmm{4}, XmmArg(Xmm{2})); }, "mulss  %xmm2,%xmm4"},
    {[](Assembler& a) { a.sse(Sse::Move, Scalar::Double, Xmm{0}, XmmArg(at(rbp, 0x110))); },
     "movsd  0x110(%rbp),%xmm0"},
    {[](Assembler& a) { a.sse_store(Scalar::Single, indexed(rbx, r12, 4, 4), Xmm{5}); },
     "movss  %xmm5,0x4(%rbx,%r12,1)"},
    {[](Assembler& a) { a.sse(Sse::Convert, Scalar::Single, Xmm{0}, XmmArg(Xmm{3})); }, "cvtss2sd %xmm3,%xmm0"},
    {[](Assembler& a) { a.movaps(Xmm{1}, Xmm{5}); }, "movaps %xmm5,%xmm1"},
    {[](Assembler& a) { a.ucomis(Scalar::Double, Xmm{1}, XmmArg(at(rbp, 0x108))); }, "ucomisd 0x108(%rbp),%xmm1"},
    {[](Assembler& a) { a.convert_from_integer(Scalar::Single, Xmm{0}, Arg(r13)); }, "cvtsi2ss %r13,%xmm0"},
    {[](Assembler& a) { a.truncate_to_integer(Scalar::Double, r8.r32(), XmmArg(Xmm{2})); }, "cvttsd2si %xmm2,%r8d"},
    {[](Assembler& a) { a.move_to_xmm(Xmm{3}, Arg(r14.r32())); }, "movd   %r14d,%xmm3"},
    {[](Assembler& a) { a.move_from_xmm(rax, Xmm{0}); }, "movq   %xmm0,%rax"},
};

// The instruction texts objdump reads from `code`.
std::vector<std::string> disassemble(const uint8_t* code, std::size_t size) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmor_x86_encoding_" + std::to_string(::getpid()) + ".bin");
    // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
    // and the file closed before objdump opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(code), static_cast<std::streamsize>(size));
    // A raw binary has no headers, so the format and machine are given explicitly and addresses
    // count from 0; jump targets therefore read as offsets into the code. Leaving out the raw
    // bytes makes the instruction text follow directly after the address.
    const std::string command = "objdump -D -b binary -mi386:x86-64 --no-show-raw-insn '" + file.string() + "'";
    std::vector<std::string> texts;
    // If the pipe cannot be opened, or objdump is missing and prints nothing, the result is an
    // empty list, and the callers fail when they compare it.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            // "   a:\tmov    %rsi,%r15\n": the text follows the address's tab.
            const std::string text = line;
            const std::size_t colon = text.find(":\t");
            // Title and section lines have no colon followed by a tab and are skipped, as is a
            // line with nothing but spaces before the colon.
            if (colon == std::string::npos || text.find_first_not_of(' ') == colon) {
                continue;
            }
            // The 2 steps over the colon and the tab.
            std::string instruction = text.substr(colon + 2);
            // Removes the newline and any padding after a mnemonic without operands, so that such
            // a line equals a plain "cqto".
            while (!instruction.empty() && (instruction.back() == '\n' || instruction.back() == ' ')) {
                instruction.pop_back();
            }
            texts.push_back(instruction);
        }
        // pclose waits for objdump to end, so the file is not removed while it is still being
        // read.
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return texts;
}

TEST(X86Encoding, EveryFormReadsBackAsItsInstruction) {
    // All cases go into one assembler and are disassembled in a single run, so the order of the
    // output is the order of the table.
    Assembler a;
    for (const Case& c : cases) {
        c.emit(a);
    }
    ASSERT_TRUE(a.resolve());
    const std::vector<std::string> texts = disassemble(a.code(), a.code_size());
    // Must be an assertion that stops the test: the loop below indexes the table by position, and
    // with unequal counts it could run past the end or compare unrelated entries.
    ASSERT_EQ(texts.size(), std::size(cases));
    for (std::size_t i = 0; i < texts.size(); i++) {
        EXPECT_EQ(texts[i], cases[i].text) << "case " << i;
    }
}

TEST(X86Encoding, JumpsReachTheirLabelsShortBackwardsAndLongForwards) {
    Assembler a;
    // One label is bound before its jump and the other after, so the first distance is known when
    // the jump is emitted and the second is not.
    const AsmLabel back = a.new_label();
    const AsmLabel ahead = a.new_label();
    a.bind(back);
    a.ret();
    a.jcc(Cond::NE, back);
    a.jmp(ahead);
    a.call(ahead);
    a.bind(ahead);
    a.ret();
    // Created but neither bound nor used yet; resolve still succeeds, since no instruction refers
    // to it.
    const AsmLabel never = a.new_label();
    ASSERT_TRUE(a.resolve());
    const std::vector<std::string> texts = disassemble(a.code(), a.code_size());
    // The targets follow from the lengths: ret takes 1 byte, the short backward jne 2, and the
    // forward jmp and call 5 each, so the last ret lies at 1 + 2 + 5 + 5 = 13, or 0xd. A short
    // forward jmp would move it to 0xa.
    const std::vector<std::string> expected = {"ret", "jne    0x0", "jmp    0xd", "call   0xd", "ret"};
    EXPECT_EQ(texts, expected);

    // Now an instruction does refer to the unbound label, and resolve has to report that by
    // returning false.
    a.jmp(never);
    EXPECT_FALSE(a.resolve());
}

} // namespace
