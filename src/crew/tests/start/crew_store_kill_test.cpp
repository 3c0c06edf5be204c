// A process killed while it saves crews leaves the old file or the new one.
#include "crew_fixture.hpp"

#include <crew/crew_store.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using content_test::read_text;
using nlohmann::json;

namespace {

class CrewStoreKill : public crew_test::CrewTest {};

// Many teams, so that a save takes long enough to be caught in the middle.
std::string crews_of(const std::string& player) {
    json crews = json::object();
    for (int team = 0; team < 400; ++team) {
        for (int slot = 0; slot < 15; ++slot)
            crews["T" + std::to_string(team)][std::to_string(slot)] = player + std::to_string(slot);
    }
    return crews.dump();
}

TEST_F(CrewStoreKill, AKilledSaveLeavesAWholeFile) {
    const std::string first = crews_of("a");
    const std::string second = crews_of("b");
    ASSERT_EQ(quarn::crews_lock_in(first), 400);
    const json kept[] = {json::parse(first), json::parse(second)};
    for (int round = 0; round < 30; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(saved[0]);
            forget_store();
            for (int save = 0;; ++save) {
                quarn::crews_lock_in(save % 2 == 0 ? second : first);
                const char mark = 1;
                if (::write(saved[1], &mark, 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(saved[1]);
        // A different number of finished saves each round, then the kill
        // lands somewhere in the next one.
        for (int done = 0; done < 1 + round % 5; ++done) {
            char mark = 0;
            ASSERT_EQ(::read(saved[0], &mark, 1), 1) << "the saving process ended by itself";
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(saved[0]);
        const json found = json::parse(read_text(crews_path()), nullptr, false);
        EXPECT_TRUE(found == kept[0] || found == kept[1]) << "round " << round << ": a torn file";
    }
}

} // namespace
