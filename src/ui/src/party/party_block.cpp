/*
 * Makes, checks, prints and stores the tournament block, a fixed layout of bytes holding the
 * player records and a bracket of 15 nodes. Typed names go through parse_names into build_image,
 * whose block can be saved and later read back. A block from the file must pass valid_file_block
 * before read_file returns it, while standings_text makes its own smaller checks because it may be
 * given any block. All of them rely on the offsets below, so a change to the layout affects both
 * the writing and the reading side.
 */
#include "party_block.hpp"

#include "app_folder.hpp"
#include "replace_file.hpp"

#include <array>
#include <cctype>
#include <cstdio>

namespace quarn::party {
namespace {

constexpr std::size_t count_offset = 6;
constexpr std::size_t series_offset = 8;
// Eight records of 60 bytes from offset 12 end at 492, where the tree starts. Its 15 nodes of 5
// bytes end at 567, within the 568 of the block.
constexpr std::size_t records_offset = 12;
constexpr std::size_t record_size = 60;
constexpr std::size_t name_size = 10;
// One less than name_size, which leaves room for the closing zero.
constexpr std::size_t max_name = 9;
constexpr std::size_t tree_offset = 492;
constexpr std::size_t node_count = 15;
constexpr std::size_t node_size = 5;
// Stands for no parent, no child and no player alike. Read as a signed byte it is -1.
constexpr uint8_t none = 0xFF;

// The links of one node, as indexes into the tree. In the block a node starts with its player's
// number, these three links follow, and build_image leaves the fifth byte zero.
struct Node {
    uint8_t parent;
    uint8_t first;
    uint8_t second;
};
// The tree for eight players; node 0 is the final.
constexpr std::array<Node, node_count> tmpl{{{none, 1, 2},
                                             {0, 3, 4},
                                             {0, 5, 6},
                                             {1, 7, 8},
                                             {1, 9, 10},
                                             {2, 11, 12},
                                             {2, 13, 14},
                                             {3, none, none},
                                             {3, none, none},
                                             {4, none, none},
                                             {4, none, none},
                                             {5, none, none},
                                             {5, none, none},
                                             {6, none, none},
                                             {6, none, none}}};

// The game's font draws the printable ASCII characters; its printer reads
// 0x1B and "%" as commands, so neither may come from a typed name.
bool printable(unsigned char c) { return c >= 0x20 && c < 0x7F && c != '%'; }

// Turns " bob%1 " into "BOB1": leading spaces go first, then characters that can't be printed are
// dropped and the rest put in upper case, then trailing spaces go. Spaces inside a name stay. The
// bytes of a non-ASCII letter are all above 0x7E and disappear.
std::string clean_name(const std::string& part) {
    std::size_t start = 0;
    while (start < part.size() && part[start] == ' ')
        ++start;
    std::string name;
    for (std::size_t i = start; i < part.size(); ++i) {
        // As an unsigned char, since toupper is undefined for negative values other than EOF and a
        // plain char may be negative.
        const unsigned char c = static_cast<unsigned char>(part[i]);
        if (printable(c))
            name += static_cast<char>(std::toupper(c));
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name.substr(0, max_name);
}

// Numbers in the block have the high byte first: 0x01 0x02 reads as 258.
uint16_t get16(const Block& block, std::size_t at) { return static_cast<uint16_t>(block[at] << 8 | block[at + 1]); }

std::string name_of(const Block& block, std::size_t player) {
    const std::size_t at = records_offset + record_size * player;
    std::string name;
    // The bound on i matters for blocks that did not pass valid_file_block: a name without a zero
    // stops after 10 bytes and does not run into the fields behind it.
    for (std::size_t i = 0; i < name_size && block[at + i] != 0; ++i)
        name += static_cast<char>(block[at + i]);
    return name;
}

} // namespace

std::vector<std::string> parse_names(const std::string& typed) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = typed.find(',', start);
        // For the last part comma is npos, and the huge count that results is clipped by substr to
        // the end of the text. "ann,,bob" gives ANN and BOB. Equal names are both kept and the
        // number of names is not limited here.
        const std::string name = clean_name(typed.substr(start, comma - start));
        if (!name.empty())
            names.push_back(name);
        if (comma == std::string::npos)
            return names;
        start = comma + 1;
    }
}

// Expects from min_players to max_players names, and in order at least as many entries, each the
// index of a name. None of this is checked here.
Block build_image(const std::vector<std::string>& names, bool best_of_three, const std::vector<int>& order) {
    Block block(block_size, 0);
    const std::size_t n = names.size();
    // Writes five letters; the byte after them stays zero, and quarn_tournament_menu looks for
    // both to recognise a party's block.
    for (std::size_t i = 0; i < 5; ++i)
        block[i] = static_cast<uint8_t>("PARTY"[i]);
    // The low byte of the two-byte count; the high byte stays zero.
    block[count_offset + 1] = static_cast<uint8_t>(n);
    block[series_offset] = best_of_three ? 1 : 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t c = 0; c < names[i].size() && c < max_name; ++c)
            block[records_offset + record_size * i + c] = static_cast<uint8_t>(names[i][c]);

    // Fewer players collapse the tree from the last pairing of the first
    // round on: each missing player turns a pairing into a bye.
    std::array<Node, node_count> tree = tmpl;
    for (std::size_t missing = 8; missing > n; --missing) {
        // With six players, missing is 8 and then 7, so nodes 6 and 5 lose their children 13, 14
        // and 11, 12. Both become leaves themselves and, with 7 to 10, make six places. Going from
        // the last node up means that a node's children are already leaves when they are cut off.
        const std::size_t node = missing - 2;
        tree[tree[node].first].parent = none;
        tree[tree[node].second].parent = none;
        tree[node].first = none;
        tree[node].second = none;
    }
    std::size_t leaf = 0;
    for (std::size_t node = 0; node < node_count; ++node) {
        const std::size_t at = tree_offset + node_size * node;
        // A node that was cut off has no children either, but it has lost its parent too, which
        // tells it from a real leaf. Node 0 has no parent by nature and is exempt from that test.
        const bool is_leaf = tree[node].first == none && (node == 0 || tree[node].parent != none);
        // Leaves are filled by rising node number, so the first entries of order land on the nodes
        // with a bye: with six players, order[0] goes to node 5 and order[1] to node 6.
        block[at] = is_leaf && leaf < n ? static_cast<uint8_t>(order[leaf++]) : none;
        block[at + 1] = tree[node].parent;
        block[at + 2] = tree[node].first;
        block[at + 3] = tree[node].second;
    }
    return block;
}

bool valid_file_block(const Block& block) {
    // Comes first because every read below relies on the full size.
    if (block.size() != block_size)
        return false;
    const int count = get16(block, count_offset);
    if (count < static_cast<int>(min_players) || count > static_cast<int>(max_players))
        return false;
    for (std::size_t node = 0; node < node_count; ++node) {
        const std::size_t at = tree_offset + node_size * node;
        // The signed reading turns 0xFF into -1, which means no player yet; 0xFE would be -2 and
        // is refused.
        const int player = static_cast<int8_t>(block[at]);
        if (player < -1 || player >= count)
            return false;
        for (std::size_t link = 1; link <= 3; ++link)
            if (block[at + link] >= node_count && block[at + link] != none)
                return false;
    }
    // A name without its zero byte would make the game and the standings
    // read on into the next record.
    for (std::size_t player = 0; player < max_players; ++player) {
        const std::size_t at = records_offset + record_size * player;
        bool ended = false;
        for (std::size_t i = 0; i < name_size && !ended; ++i)
            ended = block[at + i] == 0;
        if (!ended)
            return false;
    }
    return true;
}

std::string standings_text(const Block& block) {
    if (block.size() < block_size || block[count_offset + 1] < min_players || block[count_offset + 1] > max_players)
        return "No tournament yet.";
    const std::size_t n = block[count_offset + 1];
    std::string text;
    // Node 0 is the final, so its player is the winner. With the top bit set, as in 0xFF, there is
    // none yet and the line is left out.
    const uint8_t champion = block[tree_offset];
    if (champion < 0x80)
        text += "CHAMPION: " + (champion < n ? name_of(block, champion) : std::string("-")) + "\n\n";
    for (std::size_t player = 0; player < n; ++player) {
        const std::size_t at = records_offset + record_size * player;
        // Losses are not stored: 3 games with 2 wins print as "2-1". Points for and against are at
        // 16 and 18 in the record.
        const int games = get16(block, at + 10);
        const int wins = get16(block, at + 12);
        text += name_of(block, player) + "  " + std::to_string(wins) + "-" + std::to_string(games - wins) + "  (" +
                std::to_string(get16(block, at + 16)) + " for, " + std::to_string(get16(block, at + 18)) +
                " against)\n";
    }
    return text;
}

std::filesystem::path file_path() {
    const std::filesystem::path folder = app_folder();
    // An empty path means that there is no folder to use; read_file and save_image both test for
    // it.
    return folder.empty() ? folder : folder / "tournament.bin";
}

Block read_file() {
    const std::filesystem::path path = file_path();
    if (path.empty())
        return {};
    Block block = read_small_file(path, block_size);
    return valid_file_block(block) ? block : Block{};
}

void save_image(const Block& block) {
    // A failure is only printed, so the tournament goes on in memory without its file.
    const std::filesystem::path path = file_path();
    if (path.empty() || !replace_file(path, block))
        std::printf("[party] couldn't save %s\n", path.string().c_str());
}

} // namespace quarn::party
