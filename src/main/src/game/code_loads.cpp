/*
 * Recognises code DMAs by their ROM start and load address in two fixed tables and registers the
 * matching native functions with the runtime. quarn_on_code_dma does this as the game loads code;
 * quarn_overlay_load does it from a pair of indices, the same pair quarn_overlay_current reports.
 * Both paths end in load_stadium or load_shared_overlay, which record the index now in place.
 */
#include <quarn/thread_hooks.hpp>

#include <dideve/overlays.hpp>
#include <presentation/board_digits.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <stadiums/names.hpp>

#include <cstdio>

// Which overlay a code DMA brought in decides which native functions answer
// calls by console address, so every code load is told to the runtime. The
// stadium boards' digits forget their boards at every overlay load: the
// memory the boards lay in may hold another stadium's images afterwards.
namespace {

struct CodeBlob {
    const char* name;
    uint32_t rom_start;
    uint32_t rom_end;
    uint32_t load_address;

    // For ovl_c, 0x12E860 - 0x129A90 = 0x4DD0 bytes.
    uint32_t expected_size() const { return rom_end - rom_start; }
};

// The code overlays share one region, and every stadium overlay loads at
// one place after it.
using main_segment::overlay_region;
// Covers the largest of the three overlays, ovl_b at 0x4B740 bytes, so unloading this span clears
// whichever one was there.
constexpr uint32_t shared_overlay_span = 0x50000;
using stadiums::section_ram;
constexpr uint32_t stadium_span = 0x410;

// Positions matter: loaded_overlay holds an index into this table, so the overlays must stay at 1
// to 3, with main at 0.
constexpr CodeBlob segments[] = {
    {"main", 0x2FC20, 0x93EC0, boot::main_segment_code},
    {"ovl_a", 0x93EC0, 0xDE350, overlay_region},
    {"ovl_b", 0xDE350, 0x129A90, overlay_region},
    {"ovl_c", 0x129A90, 0x12E860, overlay_region},
};

constexpr CodeBlob stadium_blobs[] = {
    {"stadium1", 0x12E860, 0x1348D0, section_ram}, {"stadium2", 0x1348D0, 0x13BEB0, section_ram},
    {"stadium3", 0x13BEB0, 0x142B30, section_ram}, {"stadium4", 0x142B30, 0x148C60, section_ram},
    {"stadium5", 0x148C60, 0x150490, section_ram},
};

// Console threads only.
int32_t loaded_overlay = -1;
// An index into stadium_blobs, 0 to 4, or -1 before the first load.
int32_t loaded_stadium = -1;

// Only reports: the load goes ahead whatever the size.
void warn_unexpected_size(const CodeBlob& blob, uint32_t size) {
    if (size != blob.expected_size()) {
        std::fprintf(stderr, "[quarn] %s DMA with unexpected size 0x%X (expected 0x%X)\n", blob.name, size,
                     blob.expected_size());
    }
}

void log_loaded(const CodeBlob& blob, uint32_t rom_address, uint32_t load_address) {
    std::fprintf(stderr, "[quarn] loaded %s (ROM 0x%X -> 0x%08X)\n", blob.name, rom_address, load_address);
}

void load_stadium(int32_t index, uint32_t size) {
    const CodeBlob& blob = stadium_blobs[index];
    quarn_board_forget();
    // The old stadium has to go before the new one is registered, since both claim the same
    // addresses.
    unload_overlays(static_cast<int32_t>(section_ram), stadium_span);
    // Registers the size the caller gives, the DMA's own or the table's; load_shared_overlay uses
    // the table's in either case.
    load_overlays(blob.rom_start, static_cast<int32_t>(section_ram), size);
    loaded_stadium = index;
}

void load_shared_overlay(int32_t index) {
    const CodeBlob& blob = segments[index];
    quarn_board_forget();
    unload_overlays(static_cast<int32_t>(overlay_region), shared_overlay_span);
    load_overlays(blob.rom_start, static_cast<int32_t>(overlay_region), blob.expected_size());
    loaded_overlay = index;
}

} // namespace

// A DMA that matches no entry is passed over without a message. ROM 0xDE350 arriving at
// overlay_region matches ovl_b and leaves loaded_overlay at 2.
extern "C" void quarn_on_code_dma(uint8_t*, uint32_t rom_address, uint32_t load_address, uint32_t size) {
    if (load_address == section_ram) {
        for (int32_t i = 0; i < static_cast<int32_t>(std::size(stadium_blobs)); i++) {
            if (stadium_blobs[i].rom_start != rom_address) {
                continue;
            }
            warn_unexpected_size(stadium_blobs[i], size);
            load_stadium(i, size);
            log_loaded(stadium_blobs[i], rom_address, section_ram);
            return;
        }
    }
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(segments)); i++) {
        const CodeBlob& blob = segments[i];
        // Both addresses must agree, so the same ROM data copied elsewhere is not taken for
        // runnable code.
        if (blob.rom_start != rom_address || blob.load_address != load_address) {
            continue;
        }
        warn_unexpected_size(blob, size);
        if (blob.load_address == overlay_region) {
            load_shared_overlay(i);
        } else {
            // Reached by main alone, which lies outside the shared region: nothing is unloaded and
            // loaded_overlay keeps its value.
            load_overlays(blob.rom_start, static_cast<int32_t>(blob.load_address), blob.expected_size());
        }
        log_loaded(blob, rom_address, load_address);
        return;
    }
}

extern "C" void quarn_overlay_current(int32_t* overlay, int32_t* stadium) {
    *overlay = loaded_overlay;
    *stadium = loaded_stadium;
}

extern "C" void quarn_overlay_load(int32_t overlay, int32_t stadium) {
    // Index 0 is main and -1 means no overlay, so neither loads anything here; an overlay already
    // registered is not loaded again.
    if (overlay >= 1 && overlay <= 3 && overlay != loaded_overlay) {
        load_shared_overlay(overlay);
    }
    if (stadium >= 0 && stadium <= 4 && stadium != loaded_stadium) {
        load_stadium(stadium, stadium_blobs[stadium].expected_size());
    }
    std::fprintf(stderr, "[quarn] save state: overlay %d, stadium %d registered\n", overlay, stadium);
}
