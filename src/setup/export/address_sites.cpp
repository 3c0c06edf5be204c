/*
 * Finds the instruction words that form addresses inside the team tables and works out what each
 * must become when the tables move. The scan of a code segment starts from its LUIs, follows the
 * register forward to the instructions that add a low half, and collects the words in one map
 * shared by the segments. One pair that cannot be moved ends the whole search without a result.
 * The sites found then feed site_offset, which says where a word lies, and moved_word, which says
 * what to put there.
 */
#include "address_sites.hpp"
#include "cart_image.hpp"

#include <content/engine32_tables.hpp>

#include <map>

namespace quarn::cart {
namespace {

constexpr int game_slots = 31;
// How far after a LUI its low halves are looked for; the compiler keeps a
// pair within a few instructions.
constexpr std::size_t pair_window = 64;

enum Opcode : uint32_t {
    special = 0x00,
    regimm = 0x01,
    jump = 0x02,
    jump_link = 0x03,
    addiu = 0x09,
    ori = 0x0D,
    lui = 0x0F,
    cop1 = 0x11,
    lb = 0x20,
    lh = 0x21,
    lw = 0x23,
    lbu = 0x24,
    lhu = 0x25,
    sb = 0x28,
    sh = 0x29,
    sw = 0x2B,
    lwc1 = 0x31,
    ldc1 = 0x35,
    swc1 = 0x39,
    sdc1 = 0x3D,
};

uint32_t opcode(uint32_t word) { return word >> 26; }
uint32_t rs(uint32_t word) { return word >> 21 & 31; }
uint32_t rt(uint32_t word) { return word >> 16 & 31; }
uint32_t rd(uint32_t word) { return word >> 11 & 31; }

bool adds_low_half(uint32_t word) {
    switch (opcode(word)) {
    case addiu:
    case ori:
    case lb:
    case lh:
    case lw:
    case lbu:
    case lhu:
    case sb:
    case sh:
    case sw:
    case lwc1:
    case ldc1:
    case swc1:
    case sdc1:
        return true;
    default:
        return false;
    }
}

// The general register the instruction writes, or 0.
uint32_t written_register(uint32_t word) {
    const uint32_t op = opcode(word);
    // The result feeds the check that ends a pair, so an instruction without a destination has to
    // give 0: jr, for one, has a zero rd field.
    if (op == special)
        return rd(word);
    if (op == jump_link)
        return 31;
    if (op == regimm)
        return (rt(word) & 0x10) != 0 ? 31 : 0;
    if (op == cop1)
        return rs(word) == 0 || rs(word) == 1 || rs(word) == 2 ? rt(word) : 0;
    if ((op >= 0x08 && op <= 0x0F) || (op >= 0x20 && op <= 0x27) || op == 0x37)
        return rt(word);
    return 0;
}

// A jump that leaves the straight line for good: j, jr and jalr's return.
bool ends_path(uint32_t word) { return opcode(word) == jump || (opcode(word) == special && (word & 0x3F) == 0x08); }

struct Reach {
    std::size_t table = 0;
    uint32_t addend = 0;
};

std::optional<Reach> table_reached(uint32_t address) {
    for (std::size_t k = 0; k < engine32::tables.size(); ++k) {
        const engine32::Table& table = engine32::tables[k];
        // The first comparison keeps the unsigned subtraction from wrapping, and the range is half
        // open: the byte after the last of the 31 slots is already outside the table.
        if (address >= table.game && address - table.game < table.size * game_slots)
            return Reach{k, address - table.game};
    }
    return std::nullopt;
}

uint32_t target_of(const AddressSite& site) { return engine32::tables[site.table].cart + site.addend; }
// Low halves are sign-extended, so the high half is rounded up when the low one is 0x8000 or more.
// For 0x80128000 it is 0x8013, since 0x80130000 less 0x8000 gives the target.
uint32_t moved_high(uint32_t target) { return (target + 0x8000u) >> 16 & 0xFFFFu; }

class SegmentScan {
public:
    SegmentScan(std::span<const uint8_t> image, std::size_t segment)
        : image_(image), segment_(segment), code_(code_segments[segment]) {}

    // False when a LUI cannot be moved.
    bool scan(std::map<std::pair<std::size_t, uint32_t>, AddressSite>& sites) {
        const std::size_t words = code_.length / 4;
        for (std::size_t i = 0; i < words; ++i) {
            const uint32_t word = word_at(i);
            if (opcode(word) != lui || rt(word) == 0)
                continue;
            if (!pair_lui(i, word, sites))
                return false;
        }
        return true;
    }

private:
    uint32_t word_at(std::size_t index) const { return read_word(image_, code_.rom + index * 4); }
    uint32_t console_at(std::size_t index) const { return code_.console + static_cast<uint32_t>(index * 4); }

    bool add(std::map<std::pair<std::size_t, uint32_t>, AddressSite>& sites, const AddressSite& site) {
        // Two LUIs can lead to the same low instruction. That is accepted only when both give it
        // the same table and offset, because the word can be rewritten in just one way.
        const auto [found, inserted] = sites.try_emplace({segment_, site.console}, site);
        const AddressSite& held = found->second;
        return inserted || (held.table == site.table && held.addend == site.addend && held.high == site.high);
    }

    bool pair_lui(std::size_t index, uint32_t word, std::map<std::pair<std::size_t, uint32_t>, AddressSite>& sites) {
        const uint32_t base = rt(word);
        const uint32_t high = word << 16;
        const std::size_t words = code_.length / 4;
        std::vector<AddressSite> lows;
        bool other_use = false;
        std::size_t end = words;
        for (std::size_t j = index + 1; j < words && j < index + 1 + pair_window && j < end; ++j) {
            const uint32_t use = word_at(j);
            if (adds_low_half(use) && rs(use) == base) {
                const bool carries = opcode(use) != ori;
                const uint32_t low = use & 0xFFFFu;
                // ORI joins the halves without sign: 0x8013 with 0x8000 is 0x80138000 there, but
                // 0x80128000 for the other instructions.
                const uint32_t address = carries ? high + static_cast<uint32_t>(static_cast<int16_t>(low)) : high | low;
                if (const std::optional<Reach> reach = table_reached(address)) {
                    if (!carries)
                        return false;
                    lows.push_back({segment_, console_at(j), use, reach->table, reach->addend, false});
                } else {
                    other_use = true;
                }
            }
            // Checked after the use above, because a load may overwrite its own base register and
            // still count as a pair.
            if (written_register(use) == base)
                break;
            if (ends_path(use))
                end = j + 2; // its delay slot still runs
        }
        // A LUI with no table address among its uses needs no change, and its other uses do not
        // matter.
        if (lows.empty())
            return true;
        if (other_use)
            return false;
        const uint32_t moved = moved_high(target_of(lows.front()));
        for (const AddressSite& low : lows) {
            if (moved_high(target_of(low)) != moved || !add(sites, low))
                return false;
        }
        // The high site borrows table and offset from the first low half; any of them would do,
        // since they share the moved high half.
        AddressSite site = lows.front();
        site.console = console_at(index);
        site.expected = word;
        site.high = true;
        return add(sites, site);
    }

    std::span<const uint8_t> image_;
    std::size_t segment_;
    const CodeSegment& code_;
};

} // namespace

std::optional<std::vector<AddressSite>> find_address_sites(std::span<const uint8_t> image) {
    if (image.size() < segments_end)
        return std::nullopt;
    std::map<std::pair<std::size_t, uint32_t>, AddressSite> found;
    for (std::size_t segment = 0; segment < std::size(code_segments); ++segment) {
        if (!SegmentScan(image, segment).scan(found))
            return std::nullopt;
    }
    if (found.empty())
        return std::nullopt;
    std::vector<AddressSite> sites;
    // The map is ordered by segment and then console address, so the list comes out in that order
    // and without repeats.
    for (const auto& [key, site] : found)
        sites.push_back(site);
    return sites;
}

std::size_t site_offset(const AddressSite& site) {
    const CodeSegment& code = code_segments[site.segment];
    return code.rom + (site.console - code.console);
}

uint32_t moved_word(const AddressSite& site) {
    const uint32_t target = target_of(site);
    const uint32_t low = site.high ? moved_high(target) : target & 0xFFFFu;
    // The upper half keeps opcode and registers; only the 16-bit immediate changes.
    return (site.expected & 0xFFFF0000u) | low;
}

} // namespace quarn::cart
