#pragma once

#include <spvspec/shader.hpp>

#include <cstdint>
#include <vector>

namespace spvspec {

struct SpecConstant {
    uint32_t specId = 0;
    std::vector<uint32_t> values;
};

struct Options {
    bool removeDeadCode = false;
};

struct Resolution {
    enum class Type : uint8_t {
        Unknown,
        Constant,
        Variable,
    };

    Type type = Type::Unknown;
    uint32_t value = 0;
};

struct Optimizer {
    // Writes the shader with the given specialisation constants baked in into
    // output (4 bytes per word). Reads the shader only, so several threads may
    // specialise one shader at once. On failure output holds a partial module
    // that must not be used.
    static bool run(const Shader& shader, const SpecConstant* specConstants, uint32_t specConstantCount,
                    std::vector<uint8_t>& output, const Options& options);
};

} // namespace spvspec
