// Writes the sweep of generated instruction words that the decoder is
// checked against the cross objdump with: for every opcode class (major
// opcode, function code of the register operations, branch-on-zero codes,
// coprocessor sub-opcodes and branch conditions, system control functions
// and the function codes of each float format), the word
// with every other field clear, random fills of the other fields, and fills
// with single fields cleared (the fields that encodings require to be zero).
// Big-endian words, as the console reads them.
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct OpcodeClass {
    uint32_t bits; // the fixed bits of the class
    uint32_t mask; // which bits are fixed
};

std::vector<OpcodeClass> opcode_classes() {
    std::vector<OpcodeClass> classes;
    constexpr uint32_t major = 0xFC000000;
    constexpr uint32_t function = 0x3F;
    constexpr uint32_t rs = 31u << 21;
    constexpr uint32_t rt = 31u << 16;
    for (uint32_t op = 0; op < 64; op++) {
        classes.push_back({op << 26, major});
    }
    for (uint32_t f = 0; f < 64; f++) {
        classes.push_back({f, major | function});
    }
    for (uint32_t code = 0; code < 32; code++) {
        classes.push_back({1u << 26 | code << 16, major | rt});
    }
    for (uint32_t coprocessor = 0; coprocessor < 3; coprocessor++) {
        const uint32_t op = (16 + coprocessor) << 26;
        for (uint32_t sub = 0; sub < 32; sub++) {
            classes.push_back({op | sub << 21, major | rs});
            // Branches on the coprocessor's condition.
            classes.push_back({op | 8u << 21 | sub << 16, major | rs | rt});
        }
    }
    // System control operations by function code.
    for (uint32_t f = 0; f < 64; f++) {
        classes.push_back({16u << 26 | 16u << 21 | f, major | rs | function});
    }
    // Float operations of every format code by function code.
    for (uint32_t format = 16; format < 32; format++) {
        for (uint32_t f = 0; f < 64; f++) {
            classes.push_back({17u << 26 | format << 21 | f, major | rs | function});
        }
    }
    return classes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    // Fields that some encoding requires to be clear, cleared one group at a
    // time so that each class shows its valid forms as well as invalid ones.
    const uint32_t clears[] = {0,
                               31u << 21,
                               31u << 16,
                               31u << 11,
                               31u << 6,
                               (31u << 21) | (31u << 16),
                               (31u << 16) | (31u << 11) | (31u << 6),
                               (31u << 21) | (31u << 16) | (31u << 6),
                               (31u << 11) | (31u << 6),
                               0x7FF,
                               0x01FFFFC0,
                               0xFFFFFFFF};
    std::mt19937 random(4300);
    std::vector<uint32_t> words;
    for (const auto& opcode_class : opcode_classes()) {
        for (const uint32_t clear : clears) {
            const uint32_t fill = static_cast<uint32_t>(random()) & ~opcode_class.mask & ~clear;
            words.push_back(opcode_class.bits | fill);
        }
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    for (const uint32_t word : words) {
        const unsigned char bytes[4] = {static_cast<unsigned char>(word >> 24), static_cast<unsigned char>(word >> 16),
                                        static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word)};
        std::fwrite(bytes, 1, 4, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
