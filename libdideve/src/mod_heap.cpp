#include <dideve/mod_heap.hpp>

#include <dideve/overlays.hpp>

#include <constant_time_heap/heap.hpp>

#include <cstdio>

namespace {

// Offset of the heap in console RAM; 0 while there is none. The heap's own
// records are offsets inside it, so console RAM restored at another host
// address keeps a working heap.
uint32_t heap_offset = 0;

constexpr uint64_t writable_end = dideve::memory::writable_size;

} // namespace

bool dideve::init_heap(uint8_t* rdram, uint32_t start_address) {
    heap_offset = 0;
    const uint64_t aligned = (static_cast<uint64_t>(start_address) + 15) & ~uint64_t{15};
    if (aligned < memory::console_base || aligned >= mod_heap_end) {
        std::fprintf(stderr, "[heap] no room for the dideve heap at 0x%08X\n", start_address);
        return false;
    }
    const uint32_t offset = static_cast<uint32_t>(aligned - memory::console_base);
    const uint32_t size = static_cast<uint32_t>(writable_end - offset);
    std::printf("Initializing dideve heap at offset 0x%08X with size 0x%08X\n", offset, size);
    if (!constant_time_heap::init(rdram + offset, size)) {
        std::fprintf(stderr, "[heap] no room for the dideve heap at 0x%08X\n", start_address);
        return false;
    }
    heap_offset = offset;
    return true;
}

void* dideve::alloc(uint8_t* rdram, std::size_t size) {
    if (heap_offset == 0) {
        return nullptr;
    }
    return constant_time_heap::allocate(rdram + heap_offset, size);
}

void dideve::free(uint8_t* rdram, void* pointer) {
    if (heap_offset == 0) {
        return;
    }
    constant_time_heap::release(rdram + heap_offset, pointer);
}

uint32_t dideve::console_address_of(const uint8_t* rdram, const void* pointer) {
    return static_cast<uint32_t>(static_cast<const uint8_t*>(pointer) - rdram) + memory::console_base;
}

void* dideve::host_pointer_of(uint8_t* rdram, uint32_t console_address) {
    return rdram + memory::host_offset(console_address);
}

// A failed allocation gives the mod a null console pointer.
void dideve::heap_alloc_export(uint8_t* rdram, dideve_context* ctx) {
    void* block = alloc(rdram, static_cast<uint32_t>(ctx->r4));
    ctx->r2 = block == nullptr ? 0 : sign_extend(console_address_of(rdram, block));
}

// Addresses outside the heap are ignored by the heap itself, so a mod's
// wrong pointer cannot reach outside console RAM.
void dideve::heap_free_export(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t address = static_cast<uint32_t>(ctx->r4);
    if (address == 0) {
        return;
    }
    free(rdram, host_pointer_of(rdram, address));
}

void dideve::register_heap_exports() {
    overlays::register_base_export("dideve_alloc", heap_alloc_export);
    overlays::register_base_export("dideve_free", heap_free_export);
}
