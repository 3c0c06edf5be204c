// Code blocks on POSIX systems: whole pages from mmap, switched from
// read-write to read-execute with mprotect, and frame descriptions handed to
// the unwinder of the C++ runtime.
#include <native_emitter/code_block.hpp>

#include <sys/mman.h>
#include <unistd.h>

extern "C" {
void __register_frame(void* begin);
void __deregister_frame(void* begin);
}

namespace native_emitter {

namespace {

// Every page is written at once (the code is copied in whole): where the
// system can map them all up front, that spares a fault per page.
#ifdef MAP_POPULATE
constexpr int populate = MAP_POPULATE;
#else
constexpr int populate = 0;
#endif

} // namespace

std::optional<CodeBlock> CodeBlock::allocate(std::size_t size) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t mapped_size = (size + page - 1) / page * page;
    if (mapped_size == 0) {
        return std::nullopt;
    }
    void* memory = mmap(nullptr, mapped_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (memory == MAP_FAILED) {
        return std::nullopt;
    }
    return CodeBlock(static_cast<uint8_t*>(memory), size, mapped_size);
}

bool CodeBlock::set_writable(bool writable) {
    if (mprotect(data_, mapped_size_, writable ? PROT_READ | PROT_WRITE : PROT_READ | PROT_EXEC) != 0) {
        return false;
    }
    executable_ = !writable;
    return true;
}

bool CodeBlock::make_executable() { return set_writable(false); }

void CodeBlock::register_frames(std::vector<uint8_t> frame_description) {
    if (!frame_description_.empty()) {
        __deregister_frame(frame_description_.data());
    }
    frame_description_ = std::move(frame_description);
    __register_frame(frame_description_.data());
}

void CodeBlock::release() {
    if (!frame_description_.empty()) {
        __deregister_frame(frame_description_.data());
        frame_description_.clear();
    }
    if (data_ != nullptr) {
        munmap(data_, mapped_size_);
        data_ = nullptr;
    }
}

} // namespace native_emitter
