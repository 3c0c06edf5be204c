/*
 * Keeps the list of components that store state of their own in a snapshot, and calls their save
 * and load functions. Registration has to happen before a snapshot is taken or restored for a
 * component to take part.
 */
#include <saves/state_modules.hpp>

namespace quarn {

std::vector<StateModule>& state_modules() {
    // Created on first use because registration runs in other components'
    // static initialisers, in no fixed order.
    static std::vector<StateModule> modules;
    return modules;
}

void savestate_register(std::string name, std::function<StateBytes()> save, std::function<void(const StateBytes&)> load,
                        std::function<std::string(const StateBytes&)> check) {
    state_modules().push_back({std::move(name), std::move(save), std::move(load), std::move(check)});
}

std::vector<ModuleBlock> save_module_blocks() {
    std::vector<ModuleBlock> blocks;
    for (const StateModule& module : state_modules())
        blocks.push_back({module.name, module.save()});
    return blocks;
}

// Blocks are matched by name and loaded in registration order, not file order. A block no module
// claims is passed over, and a module without a block keeps its current state.
void load_module_blocks(const std::vector<ModuleBlock>& blocks) {
    for (const StateModule& module : state_modules()) {
        for (const ModuleBlock& block : blocks) {
            if (block.name == module.name)
                module.load(block.data);
        }
    }
}

} // namespace quarn
