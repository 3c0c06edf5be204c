/*
 * Gives the replay a controlled set of neighbours, each a small callback onto the global
 * test_neighbours. Tests move the clock, read what was recorded and choose the app folder through
 * that object. Its mutex covers the clocks, statuses and folder.
 */
#include "replay_neighbours.hpp"

#include <utility>

TestNeighbours test_neighbours;

void TestNeighbours::advance(std::chrono::milliseconds by) {
    std::lock_guard lock(mutex);
    // Both clocks move under one lock, so they keep the same distance apart.
    ticks += static_cast<uint32_t>(by.count());
    steady += by;
}

std::vector<std::string> TestNeighbours::take_statuses() {
    std::lock_guard lock(mutex);
    // Empties the list as it returns it, so each call shows just what was posted since the last.
    return std::exchange(statuses, {});
}

void install_test_neighbours() {
    quarn::replay::Neighbours n;
    n.ticks_ms = [] {
        std::lock_guard lock(test_neighbours.mutex);
        return test_neighbours.ticks;
    };
    n.steady_now = [] {
        std::lock_guard lock(test_neighbours.mutex);
        return test_neighbours.steady;
    };
    n.game_started = [] { return true; };
    n.option_on = [] { return test_neighbours.option_on; };
    // Memory alone would give tier 1, so a test that needs another must name it in the
    // environment.
    n.ram_mb = [] { return 4000; };
    n.fps_last_second = [] { return 60.0F; };
    n.play_select_on_screen = [] { return false; };
    n.post_status = [](const std::string& text) {
        std::lock_guard lock(test_neighbours.mutex);
        test_neighbours.statuses.push_back(text);
    };
    n.ui_capturing_input = [] { return test_neighbours.capturing; };
    n.set_mute = [](bool mute) { test_neighbours.muted = mute; };
    n.show_screen = [] { test_neighbours.screen_shown = true; };
    n.hide_screen = [] { test_neighbours.screen_shown = false; };
    n.tick_screen = [] { ++test_neighbours.screen_ticks; };
    n.app_folder = [] {
        std::lock_guard lock(test_neighbours.mutex);
        return test_neighbours.app_folder;
    };
    n.ring_is_bgra = [] { return true; };
    quarn::replay::set_neighbours(n);
    // The records are cleared after this, so calls made by the reset itself leave no trace. The
    // clocks and the app folder carry over from the previous test.
    quarn::replay::reset_for_test();
    test_neighbours.option_on = true;
    test_neighbours.capturing = false;
    test_neighbours.muted = false;
    test_neighbours.screen_shown = false;
    test_neighbours.screen_ticks = 0;
    test_neighbours.take_statuses();
}
