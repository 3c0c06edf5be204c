// Readers on other threads (the UI's team names, the crew's lists) while the
// game thread's overlay loads lay lineups onto the store and write it into
// the game: each reader sees whole teams, either as packed or with the
// lineup.
#include "neighbours.hpp"
#include "overlay_console.hpp"

#include <content/overlay_hooks.hpp>
#include <content/team_store.hpp>
#include <velmor_test/event_log.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace quarn::teamdata;
using content_test::neighbours;

TEST(StoreReaders, SeeWholeTeamsWhileLoadsLayLineups) {
    content_test::build_store_from_test_image();
    velmor_test::ConsoleRam ram;
    const std::string packed_name = store()->packed.at(0).last(0);
    auto lineup = std::make_shared<quarn::Lineup>();
    lineup->key = "Readers' week";
    lineup->teams[""][0] = quarn::LineupPlayer{"Okafor", 47, 1, 3};
    neighbours().use_pack("quarn2026");

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<bool> torn{false};
    std::thread reader([&] {
        while (!stop.load()) {
            std::string name;
            std::size_t count = 0;
            {
                const StoreView view = store();
                count = view->teams.size();
                name = count == 0 ? std::string() : view->teams[0].last(0);
            }
            if (count != 31 || (name != packed_name && name != "Okafor"))
                torn = true;
            if (quarn::team_franchises().size() != 31)
                torn = true;
            reads.fetch_add(1);
            reads.notify_all();
        }
    });
    // Loads go on until the reader has read during them many times.
    for (int load = 0; load < 40 || reads.load() < 40; ++load) {
        {
            std::lock_guard lock(neighbours().mutex);
            neighbours().lineup = load % 2 == 0 ? lineup : nullptr;
        }
        testing::internal::CaptureStderr();
        content_test::load_front_end(ram);
        testing::internal::GetCapturedStderr();
        if (load >= 40) {
            const int seen = reads.load();
            reads.wait(seen);
        }
        ASSERT_LT(load, 100000) << "the reader made no progress";
    }
    stop = true;
    reader.join();
    EXPECT_FALSE(torn.load());
    neighbours().reset();
}

} // namespace
