// State modules: named blocks that components add to every save state, so
// product state that must follow a load travels with console RAM.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace quarn {

using StateBytes = std::vector<uint8_t>;

struct StateModule {
    std::string name; // compared byte for byte with the blocks' names
    std::function<StateBytes()> save;
    std::function<void(const StateBytes&)> load;
    // Empty text accepts the block; a text beginning with "?" asks the
    // player; any other text refuses the load. May be empty (accepts all).
    std::function<std::string(const StateBytes&)> check;
};

// One block of a snapshot.
struct ModuleBlock {
    std::string name;
    StateBytes data;
};

// Every registered module, in registration order, for the life of the
// process. Written only by static initialisers.
std::vector<StateModule>& state_modules();

void savestate_register(std::string name, std::function<StateBytes()> save, std::function<void(const StateBytes&)> load,
                        std::function<std::string(const StateBytes&)> check);

// Registers the raw bytes of `record`. A block of any other size is ignored
// on load: it was saved by a build whose record had another layout.
template <typename T>
bool savestate_register_pod(std::string name, T* record) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain records can be saved as bytes");
    savestate_register(
        std::move(name),
        [record] {
            StateBytes bytes(sizeof(T));
            std::memcpy(bytes.data(), record, sizeof(T));
            return bytes;
        },
        [record](const StateBytes& bytes) {
            if (bytes.size() == sizeof(T))
                std::memcpy(record, bytes.data(), sizeof(T));
        },
        {});
    return true;
}

// One block per module, in registration order.
std::vector<ModuleBlock> save_module_blocks();

// Hands each module every block of its name, modules in registration order
// and blocks in stored order; two modules under one name both receive all
// blocks of that name.
void load_module_blocks(const std::vector<ModuleBlock>& blocks);

} // namespace quarn
