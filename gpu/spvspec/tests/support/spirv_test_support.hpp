#pragma once

// Test helpers around the SPIR-V reference tools: assembling modules written
// in tests, disassembling and validating what the specialiser writes, and
// reading the fixtures built at build time.

#include <spvspec/optimizer.hpp>
#include <spvspec/shader.hpp>

#include <spirv-tools/libspirv.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace spvspec_test {

// Assembles text whose numeric ids ("%12") are kept as written, so a test can
// name the ids it expects in the output.
inline std::vector<uint32_t> assemble(std::string_view text) {
    spv_context context = spvContextCreate(SPV_ENV_UNIVERSAL_1_0);
    spv_binary binary = nullptr;
    spv_diagnostic diagnostic = nullptr;
    const spv_result_t result = spvTextToBinaryWithOptions(
        context, text.data(), text.size(), SPV_TEXT_TO_BINARY_OPTION_PRESERVE_NUMERIC_IDS, &binary, &diagnostic);
    std::vector<uint32_t> words;
    if (result == SPV_SUCCESS) {
        words.assign(binary->code, binary->code + binary->wordCount);
    } else {
        ADD_FAILURE() << "assembly failed: " << (diagnostic ? diagnostic->error : "?");
    }
    spvDiagnosticDestroy(diagnostic);
    spvBinaryDestroy(binary);
    spvContextDestroy(context);
    return words;
}

// The instructions without the header, one per line, ids as numbers.
inline std::string disassemble(const std::vector<uint32_t>& words) {
    spv_context context = spvContextCreate(SPV_ENV_UNIVERSAL_1_0);
    spv_text text = nullptr;
    spv_diagnostic diagnostic = nullptr;
    std::string result;
    if (spvBinaryToText(context, words.data(), words.size(), SPV_BINARY_TO_TEXT_OPTION_NO_HEADER, &text, &diagnostic) ==
        SPV_SUCCESS) {
        result.assign(text->str, text->length);
    } else {
        result = std::string("disassembly failed: ") + (diagnostic ? diagnostic->error : "?");
    }
    spvDiagnosticDestroy(diagnostic);
    spvTextDestroy(text);
    spvContextDestroy(context);
    return result;
}

// Empty when the module is valid for Vulkan 1.0, else the validator's message.
inline std::string validate(const std::vector<uint32_t>& words, spv_target_env environment = SPV_ENV_VULKAN_1_0) {
    spv_context context = spvContextCreate(environment);
    spv_const_binary_t binary = {words.data(), words.size()};
    spv_diagnostic diagnostic = nullptr;
    std::string message;
    if (spvValidate(context, &binary, &diagnostic) != SPV_SUCCESS) {
        message = diagnostic ? diagnostic->error : "invalid";
    }
    spvDiagnosticDestroy(diagnostic);
    spvContextDestroy(context);
    return message;
}

inline std::vector<uint32_t> readFixture(const std::string& name) {
    std::ifstream file(std::string(SPVSPEC_FIXTURE_DIR) + "/" + name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
    std::vector<uint32_t> words(bytes.size() / sizeof(uint32_t));
    std::memcpy(words.data(), bytes.data(), words.size() * sizeof(uint32_t));
    return words;
}

inline std::vector<uint32_t> toWords(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> words(bytes.size() / sizeof(uint32_t));
    std::memcpy(words.data(), bytes.data(), words.size() * sizeof(uint32_t));
    return words;
}

inline std::vector<spvspec::SpecConstant> constants(std::initializer_list<std::pair<uint32_t, uint32_t>> values) {
    std::vector<spvspec::SpecConstant> result;
    for (auto [id, value] : values) {
        result.push_back({id, {value}});
    }
    return result;
}

struct Specialised {
    bool succeeded = false;
    std::vector<uint32_t> words;
    std::string errors;
};

// Parses and specialises a module, collecting what either step prints.
inline Specialised specialise(const std::vector<uint32_t>& module, const std::vector<spvspec::SpecConstant>& values,
                              bool removeDeadCode = true) {
    Specialised result;
    testing::internal::CaptureStderr();
    spvspec::Shader shader;
    if (shader.parse(module.data(), module.size() * sizeof(uint32_t))) {
        std::vector<uint8_t> output;
        spvspec::Options options;
        options.removeDeadCode = removeDeadCode;
        result.succeeded = spvspec::Optimizer::run(shader, values.data(), uint32_t(values.size()), output, options);
        result.words = toWords(output);
    }
    result.errors = testing::internal::GetCapturedStderr();
    return result;
}

} // namespace spvspec_test
