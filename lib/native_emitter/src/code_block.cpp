#include <native_emitter/code_block.hpp>

#include <utility>

namespace native_emitter {

CodeBlock::CodeBlock(uint8_t* data, std::size_t size, std::size_t mapped_size)
    : data_(data), size_(size), mapped_size_(mapped_size) {}

CodeBlock::CodeBlock(CodeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_size_(std::exchange(other.mapped_size_, 0)), executable_(std::exchange(other.executable_, false)),
      frame_description_(std::move(other.frame_description_)) {
    other.frame_description_.clear();
}

CodeBlock& CodeBlock::operator=(CodeBlock&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_size_ = std::exchange(other.mapped_size_, 0);
        executable_ = std::exchange(other.executable_, false);
        frame_description_ = std::move(other.frame_description_);
        other.frame_description_.clear();
    }
    return *this;
}

CodeBlock::~CodeBlock() { release(); }

} // namespace native_emitter
