// Fuzz target for the SPIR-V specialiser, with the libFuzzer entry point.
// The first input byte chooses the options and the values of specialisation
// constants 0 to 5, the rest is the module. A module must parse and
// specialise or be refused; it must never be read outside its bytes, and the
// output never grows past the input.
#include <spvspec/optimizer.hpp>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const uint8_t choice = data[0];
    const size_t byteSize = size - 1;
    // The module is read as words: copied so that they are aligned.
    std::vector<uint32_t> words((byteSize + 3) / 4);
    if (byteSize > 0) {
        std::memcpy(words.data(), data + 1, byteSize);
    }
    spvspec::Shader shader;
    if (!shader.parse(words.data(), byteSize)) {
        return 0;
    }
    std::vector<spvspec::SpecConstant> values;
    for (uint32_t id = 0; id < 6; id++) {
        values.push_back({id, {uint32_t((choice >> (id % 4)) & 3)}});
    }
    spvspec::Options options;
    options.removeDeadCode = (choice & 0x80) != 0;
    std::vector<uint8_t> output;
    spvspec::Optimizer::run(shader, values.data(), uint32_t(values.size()), output, options);
    if (output.size() > byteSize) {
        std::abort();
    }
    return 0;
}
