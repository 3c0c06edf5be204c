// A block of generated machine code. It starts writable, so that call sites
// can be rewritten once their targets are known, and is then made
// executable, at which point it is no longer writable. The block also
// carries the description of its frames that lets exceptions pass through
// generated functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace native_emitter {

struct CallSite;

class CodeBlock {
public:
    // Fresh writable memory of at least `size` bytes; none when the system
    // refuses it.
    static std::optional<CodeBlock> allocate(std::size_t size);

    CodeBlock(CodeBlock&& other) noexcept;
    CodeBlock& operator=(CodeBlock&& other) noexcept;
    CodeBlock(const CodeBlock&) = delete;
    CodeBlock& operator=(const CodeBlock&) = delete;
    ~CodeBlock();

    uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool is_executable() const { return executable_; }

    // Points a call site at a new target. A block already executable is
    // made writable for the change and executable again, which must happen
    // while none of its code runs; false when the system refuses either.
    bool rewrite_call(CallSite site, const void* target);
    // Makes the block executable and read-only; false (the block stays
    // writable and must not run) when the system refuses.
    bool make_executable();
    // Hands the unwinder the frame description of the code (the block keeps
    // it until it is freed).
    void register_frames(std::vector<uint8_t> frame_description);

private:
    CodeBlock(uint8_t* data, std::size_t size, std::size_t mapped_size);
    bool set_writable(bool writable);
    void release();

    uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_size_ = 0;
    bool executable_ = false;
    std::vector<uint8_t> frame_description_;
};

} // namespace native_emitter
