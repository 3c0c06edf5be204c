/*
 * Plants the tournament overlay's tables in console memory and reads bracket nodes back for the
 * tests. The seeding rows are built from the leaves helper, so planted data and expected seats
 * come from one rule. A node takes five bytes, and the template is written in the same byte order
 * that read_node reads from node_address.
 */
#include "tournament_data.hpp"

namespace tournament_test {

std::vector<uint32_t> leaves(uint32_t count) {
    std::vector<uint32_t> found;
    // Eight entrants give nodes 7 to 14, two give nodes 1 and 2.
    for (uint32_t k = count - 1; k <= 2 * count - 2; ++k)
        found.push_back(k);
    return found;
}

std::array<int8_t, 15> seeding_row(uint32_t count) {
    std::array<int8_t, 15> row;
    row.fill(-1);
    const std::vector<uint32_t> slots = leaves(count);
    // With four entrants, nodes 3, 4, 5 and 6 get entrants 3, 2, 1 and 0.
    for (uint32_t i = 0; i < slots.size(); ++i)
        row[slots[i]] = static_cast<int8_t>(count - 1 - i);
    return row;
}

void plant_overlay_data(velmor_test::ConsoleView& ram) {
    Bracket full;
    for (uint32_t k = 0; k < 15; ++k) {
        const Node& node = full.nodes[k];
        const uint32_t at = bracket_template + 5 * k;
        ram.write_byte(at, static_cast<uint8_t>(node.occupant));
        ram.write_byte(at + 1, static_cast<uint8_t>(node.parent));
        ram.write_byte(at + 2, static_cast<uint8_t>(node.first));
        ram.write_byte(at + 3, static_cast<uint8_t>(node.second));
        ram.write_byte(at + 4, 0);
    }
    for (uint32_t count = 2; count <= 8; ++count) {
        // Rows are indexed by the count itself, so the first 30 bytes, for counts 0 and 1, stay
        // unwritten.
        const std::array<int8_t, 15> row = seeding_row(count);
        for (uint32_t k = 0; k < 15; ++k)
            ram.write_byte(seeding_table + 15 * count + k, static_cast<uint8_t>(row[k]));
    }
    ram.write_string(name_format, "P%d");
}

Node read_node(velmor_test::ConsoleView& ram, uint32_t index) {
    const uint32_t at = node_address(index);
    return {static_cast<int8_t>(ram.read_byte(at)), static_cast<int8_t>(ram.read_byte(at + 1)),
            static_cast<int8_t>(ram.read_byte(at + 2)), static_cast<int8_t>(ram.read_byte(at + 3)),
            ram.read_byte(at + 4)};
}

std::array<int8_t, 15> occupants(velmor_test::ConsoleView& ram) {
    std::array<int8_t, 15> found;
    for (uint32_t k = 0; k < 15; ++k)
        found[k] = static_cast<int8_t>(ram.read_byte(node_address(k)));
    return found;
}

} // namespace tournament_test
