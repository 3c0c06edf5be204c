// The running game's console RAM as these tests set it (the kickoff's tests
// answer it themselves).
#include "neighbours.hpp"
#include "../../src/uniforms/picker_neighbours.hpp"

uint8_t* quarn::monitor_rdram() {
    content_test::Neighbours& answers = content_test::neighbours();
    std::lock_guard lock(answers.mutex);
    return answers.running_game;
}
