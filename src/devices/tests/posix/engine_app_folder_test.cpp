// The classic engine's app folder without its variable: "Ostmere" among the
// user's data, which XDG_DATA_HOME names here.
#include "../device_files.hpp"

#include <devices/engine_switch.hpp>

#include <velmor_test/scoped_environment.hpp>

#include <gtest/gtest.h>

namespace {

using velmor_test::ScopedEnvironment;

TEST(EngineAppFolder, WithoutItsVariableItIsOstmereAmongTheUsersData) {
    const devices_test::TestFolder folder("engines");
    const ScopedEnvironment unset("QUARN_APP_FOLDER_CLASSIC", nullptr);
    const ScopedEnvironment data_home("XDG_DATA_HOME", (folder.path() / "data").c_str());
    EXPECT_EQ(quarn::devices::classic_engine_app_folder(), folder.path() / "data" / "Ostmere");
}

} // namespace
