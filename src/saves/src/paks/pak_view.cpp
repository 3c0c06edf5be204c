// After a state load, the game's view of the pak (its cached index page and
// its pak-ready flags) came back with console RAM and may describe another
// state of the pak than the file holds: it is dropped, so that the game
// opens the pak afresh. A state never carries the pak itself.
#include "pak_store.hpp"

#include <saves/pak_view.hpp>

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>
#include <divederirid/context.hpp>

#include <cstdio>

namespace {

using dideve::memory::byte;
using dideve::memory::word;

// The console library's cached index page, with the port and bank it came
// from (bank 0xFA when none is cached).
using boot::inode_cache;
using boot::inode_cache_bank;
using boot::inode_cache_channel;
using boot::inode_cache_empty;
// The game's pak-ready flags, a byte a port, read and cleared as one word.
using boot::pak_usable;
// Port 1's pak record: its status word (bit 0: the pak opened) and the pak's
// 32-byte ID.
using boot::pak_records;
constexpr uint32_t pak_record_status = 0x00;
constexpr uint32_t pak_record_id = 0x0C;

std::vector<uint8_t> console_bytes(uint8_t* rdram, uint32_t address, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = byte(rdram, address + i);
    return bytes;
}

// Entries of pages 5 to 127 of an index page that are not free.
int pages_in_use(const uint8_t* index) {
    int used = 0;
    for (size_t page = 5; page < 128; ++page)
        used += (index[2 * page] << 8 | index[2 * page + 1]) != 0x0003 ? 1 : 0;
    return used;
}

std::string describe_cache(uint8_t* rdram, uint8_t bank, int32_t channel, const quarn::pak::Pak* live) {
    if (bank == inode_cache_empty)
        return "no page table cached";
    if (bank == 0 && channel == 0 && live != nullptr) {
        const std::vector<uint8_t> cached = console_bytes(rdram, inode_cache, 256);
        if (std::equal(cached.begin(), cached.end(), live->image.begin() + 0x100))
            return "its page table copy matched the pak";
        return "its page table copy was stale (" + std::to_string(pages_in_use(cached.data())) +
               " pages in use then, " + std::to_string(pages_in_use(live->image.data() + 0x100)) + " now)";
    }
    return "page table cached (bank " + std::to_string(bank) + ", port " + std::to_string(channel + 1) + ")";
}

std::string describe_identity(uint8_t* rdram, const quarn::pak::Pak* live) {
    if (live == nullptr || (word(rdram, pak_records + pak_record_status) & 1) == 0)
        return "";
    const std::vector<uint8_t> id = console_bytes(rdram, pak_records + pak_record_id, 32);
    return std::equal(id.begin(), id.end(), live->image.begin() + 0x20) ? ", same pak"
                                                                        : ", made with another pak (its ID differs)";
}

} // namespace

void quarn::pak_state_restored(uint8_t* rdram) {
    const uint8_t bank = byte(rdram, inode_cache_bank);
    const int32_t channel = static_cast<int32_t>(word(rdram, inode_cache_channel));
    const uint32_t flags = word(rdram, pak_usable);
    std::string cache;
    std::string identity;
    {
        pak::Module& state = pak::module();
        std::lock_guard lock(state.paks_mutex);
        const pak::Pak& port1 = state.paks[0];
        const pak::Pak* live =
            port1.tried && port1.usable && port1.image.size() == pakimg::image_size ? &port1 : nullptr;
        cache = describe_cache(rdram, bank, channel, live);
        identity = describe_identity(rdram, live);
    }
    if (pak::pak_view_kept()) {
        std::fprintf(stderr, "[savestate] pak view kept as the state had it (QUARN_PAK_STALE=1): %s%s\n", cache.c_str(),
                     identity.c_str());
        return;
    }
    byte(rdram, inode_cache_bank) = inode_cache_empty;
    word(rdram, inode_cache_channel) = 0xFFFFFFFFu;
    word(rdram, pak_usable) = 0;
    std::fprintf(stderr, "[savestate] pak view refreshed: %s%s; %s; the game reopens the pak at its next use\n",
                 cache.c_str(), identity.c_str(),
                 flags != 0 ? "its pak-ready flag cleared" : "its pak-ready flag was already clear");
}
