// Code blocks on Windows: whole pages from VirtualAlloc, switched from
// read-write to read-execute with VirtualProtect. The frame descriptions are
// kept with the block: Windows unwinds through its own tables, not through
// the descriptions the emitter writes for the C++ runtime's unwinder.
#include <native_emitter/code_block.hpp>

#include <windows.h>

namespace native_emitter {

std::optional<CodeBlock> CodeBlock::allocate(std::size_t size) {
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const std::size_t page = system.dwPageSize;
    const std::size_t mapped_size = (size + page - 1) / page * page;
    if (mapped_size == 0) {
        return std::nullopt;
    }
    void* memory = VirtualAlloc(nullptr, mapped_size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr) {
        return std::nullopt;
    }
    return CodeBlock(static_cast<uint8_t*>(memory), size, mapped_size);
}

bool CodeBlock::set_writable(bool writable) {
    DWORD previous = 0;
    if (!VirtualProtect(data_, mapped_size_, writable ? PAGE_READWRITE : PAGE_EXECUTE_READ, &previous)) {
        return false;
    }
    if (!writable) {
        FlushInstructionCache(GetCurrentProcess(), data_, mapped_size_);
    }
    executable_ = !writable;
    return true;
}

bool CodeBlock::make_executable() { return set_writable(false); }

void CodeBlock::register_frames(std::vector<uint8_t> frame_description) {
    frame_description_ = std::move(frame_description);
}

void CodeBlock::release() {
    frame_description_.clear();
    if (data_ != nullptr) {
        VirtualFree(data_, 0, MEM_RELEASE);
        data_ = nullptr;
    }
}

} // namespace native_emitter
