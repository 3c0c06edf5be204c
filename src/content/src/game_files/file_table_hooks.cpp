#include "console_bytes.hpp"
#include "ram_file_table.hpp"

#include <content/file_table.hpp>

#include <main_segment/names.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

using dideve::memory::word;
using namespace quarn::ram_table;

// The game's file-open routine keeps the wanted name here on its stack.
constexpr uint32_t stack_name = 16;
constexpr uint32_t entry_bytes = 40;
constexpr uint32_t entry_name = 24;
constexpr uint32_t most_entries = 0x10000;

// Extra entries: indexes from 0x7000 on, in RAM from extra_file_entries
// on, which the game reaches as the base below + 32 x index.
constexpr int first_extra = 0x7000;
using main_segment::extra_file_entries;
constexpr uint32_t extra_bytes = 32;
constexpr uint32_t extra_base = extra_file_entries - extra_bytes * first_extra;
constexpr uint32_t extra_name = 20;

std::vector<std::array<uint8_t, 32>> extra_files;

// The name the game is looking for: at most `longest` characters, read only
// when the stack pointer leads into console RAM.
std::optional<std::string> wanted_name(uint8_t* rdram, dideve_context* ctx, uint32_t longest) {
    const uint32_t name = static_cast<uint32_t>(ctx->r29) + stack_name;
    if (!valid(name, longest))
        return std::nullopt;
    return quarn::console::text_at(rdram, name, longest);
}

// The game upper-cases the wanted name before it searches, while the names
// the program adds are kept in lower case: names match whatever their case.
bool same_name(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void found(dideve_context* ctx, int index) {
    ctx->r19 = 1;
    ctx->r16 = dideve::sign_extend(static_cast<uint32_t>(index));
}

} // namespace

extern "C" void quarn_fs_scan(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t header = quarn::ram_table::header(rdram);
    const uint32_t table = quarn::ram_table::table(rdram);
    if (static_cast<uint32_t>(ctx->r19) != 0 || header == 0 || table == 0)
        return;
    const std::optional<std::string> wanted = wanted_name(rdram, ctx, entry_name - 1);
    if (!wanted)
        return;
    const uint32_t count = std::min(word(rdram, header + header_count), most_entries);
    for (uint32_t i = 0; i < count && valid(table + entry_bytes * i, entry_bytes); ++i) {
        const uint32_t entry = table + entry_bytes * i;
        // The wanted name is shorter than the field, so a field without a
        // zero byte never matches.
        if (same_name(quarn::console::text_at(rdram, entry, entry_name), *wanted)) {
            found(ctx, static_cast<int>(i));
            return;
        }
    }
}

extern "C" void quarn_fs_lookup_extra(uint8_t* rdram, dideve_context* ctx) {
    if (static_cast<uint32_t>(ctx->r19) != 0 || extra_files.empty())
        return;
    const std::optional<std::string> wanted = wanted_name(rdram, ctx, 31);
    if (!wanted)
        return;
    const std::string compared = wanted->substr(0, extra_name);
    for (std::size_t i = 0; i < extra_files.size(); ++i) {
        const auto* name = reinterpret_cast<const char*>(extra_files[i].data());
        const std::string entry(name, std::find(name, name + extra_name, '\0'));
        if (same_name(entry, compared)) {
            found(ctx, first_extra + static_cast<int>(i));
            return;
        }
    }
}

extern "C" bool quarn_fs_is_extra(int index) {
    return index >= first_extra && index < first_extra + static_cast<int>(extra_files.size());
}

extern "C" uint32_t quarn_fs_extra_entry(int index) { return extra_base + extra_bytes * static_cast<uint32_t>(index); }

void quarn::fs_add_extra_entry(const std::array<uint8_t, 32>& entry) { extra_files.push_back(entry); }

void quarn::art_install_extras(uint8_t* rdram) {
    for (std::size_t i = 0; i < extra_files.size(); ++i)
        console::put_bytes(rdram, extra_file_entries + extra_bytes * static_cast<uint32_t>(i), extra_files[i]);
}

uint32_t quarn::fs_ram_count(uint8_t* rdram) {
    const uint32_t header = quarn::ram_table::header(rdram);
    return header == 0 ? 0 : word(rdram, header + header_count);
}
