// Roster messages wait for the game, then show one at a time.
#include "support/content_fixture.hpp"

#include "roster_state.hpp"

#include <content/rosters.hpp>
#include <content/services.hpp>

#include <divederirid/game_status.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>

namespace {

// Notes each message that is shown, with its time, and checks when rosters_update() lets queued
// ones through. The constructor installs record() as a content service; tests queue texts in the
// roster state and call rosters_update() themselves. The list outlives a test, so the constructor
// clears it, and the destructor resets the game status for the next one.
std::mutex shown_mutex;
std::vector<std::pair<std::string, std::chrono::steady_clock::time_point>> shown;

void record(const std::string& text) {
    std::lock_guard lock(shown_mutex);
    shown.emplace_back(text, std::chrono::steady_clock::now());
}

class RosterMessages : public content_test::ContentTest {
protected:
    RosterMessages() {
        quarn::set_content_services({nullptr, record, nullptr});
        std::lock_guard lock(shown_mutex);
        shown.clear();
    }
    ~RosterMessages() override { divederirid::set_game_status(divederirid::GameStatus::None); }

    static void queue(const std::string& text) {
        quarn::RosterState& state = quarn::roster_state();
        std::lock_guard lock(state.mutex);
        state.pending_messages.push_back(text);
    }
    static size_t shown_count() {
        std::lock_guard lock(shown_mutex);
        return shown.size();
    }
};

TEST_F(RosterMessages, TheyWaitForTheGameAndComeAtLeastThreeAndAHalfSecondsApart) {
    queue("Rosters updated: Week 5");
    queue("Update available: build 950");
    quarn::rosters_update();
    EXPECT_EQ(shown_count(), 0u) << "the launcher is up";
    divederirid::set_game_status(divederirid::GameStatus::Running);
    quarn::rosters_update();
    EXPECT_EQ(shown_count(), 1u);
    // Nothing shows without a call, so each poll runs the update before it counts.
    ASSERT_TRUE(content_test::wait_until([] {
        quarn::rosters_update();
        return shown_count() == 2;
    }));
    // Taken only after the wait, because shown_count() locks the same mutex, which can't be locked
    // twice by one thread.
    std::lock_guard lock(shown_mutex);
    EXPECT_EQ(shown[0].first, "Rosters updated: Week 5");
    EXPECT_EQ(shown[1].first, "Update available: build 950");
    EXPECT_GT(shown[1].second - shown[0].second, std::chrono::milliseconds(3500));
}

} // namespace
