// The season-file generation block of save states: the season in play and
// the newest generation on disk when the state was made, so that loading an
// older state warns before a later season save is lost.
#include "adv_save.hpp"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace quarn::adv_save {
namespace {

constexpr size_t generation_block_size = 16;

struct GenerationBlock {
    uint64_t id = 0;
    int64_t generation = -1;
};

GenerationBlock decode(const std::vector<uint8_t>& block) {
    GenerationBlock fields;
    std::memcpy(&fields.id, block.data(), sizeof fields.id);
    std::memcpy(&fields.generation, block.data() + sizeof fields.id, sizeof fields.generation);
    return fields;
}

} // namespace

std::vector<uint8_t> save_generation() {
    GenerationBlock fields;
    fields.id = season_id();
    fields.generation = fields.id != 0 ? newest_gen(fields.id) : -1;
    std::vector<uint8_t> block(generation_block_size);
    std::memcpy(block.data(), &fields.id, sizeof fields.id);
    std::memcpy(block.data() + sizeof fields.id, &fields.generation, sizeof fields.generation);
    return block;
}

std::string check_generation(const std::vector<uint8_t>& block) {
    if (block.size() != generation_block_size)
        return {};
    const GenerationBlock fields = decode(block);
    if (fields.id == 0 || fields.generation >= newest_gen(fields.id))
        return {};
    return "?This save state is from before your last season save. If you load it and then save the season, your "
           "later season save is replaced.";
}

void restore_generation(const std::vector<uint8_t>& block) {
    if (block.size() != generation_block_size)
        return;
    const GenerationBlock fields = decode(block);
    if (fields.id == 0)
        return;
    const int64_t newest = newest_gen(fields.id);
    if (newest > fields.generation)
        std::fprintf(stderr, "[adv] state from season %s gen %" PRId64 "; the newest on disk is gen %" PRId64 "\n",
                     season_file::id_text(fields.id).c_str(), fields.generation, newest);
}

} // namespace quarn::adv_save
