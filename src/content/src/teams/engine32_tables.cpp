/*
 * Turns the address the game knows a table by into its cart address, by linear search; an address
 * that matches no table comes back unchanged.
 */
#include <content/engine32_tables.hpp>

namespace quarn::engine32 {

const Table* table_of(uint32_t game_address) {
    for (const Table& table : tables) {
        if (table.game == game_address)
            return &table;
    }
    return nullptr;
}

uint32_t cart::now(uint32_t game_address) {
    const Table* table = table_of(game_address);
    return table == nullptr ? game_address : table->cart;
}

} // namespace quarn::engine32
