// A program's setup for the device-send tests: a program folder with a kit
// folder, a data folder, and the status lines and file-browser requests
// recorded. Each test waits for its send to end before the folders go.
#pragma once

#include "device_files.hpp"

#include <devices/device_send_setup.hpp>
#include <quarn/device_sending.hpp>

#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace devices_test {

class SendFixture : public testing::Test {
protected:
    void SetUp() override {
        quarn::devices::install_device_send_setup({
            .program_folder = [this] { return program_folder; },
            .data_folder = [this] { return data_folder; },
            .post_status =
                [this](const std::string& text) {
                    const std::lock_guard guard(lock);
                    statuses.push_back(text);
                },
            .season_pack_file = [this] { return season_pack; },
            .reveal_in_file_browser =
                [this](const std::filesystem::path& file) {
                    const std::lock_guard guard(lock);
                    revealed.push_back(file);
                },
        });
    }
    void TearDown() override { quarn::devices::install_device_send_setup({}); }

    // The state once the send has ended.
    int finished_state() const {
        EXPECT_TRUE(velmor_test::wait_until([] { return quarn::device_send_state() >= quarn::send_finished; }));
        return quarn::device_send_state();
    }
    std::vector<std::string> status_lines() {
        const std::lock_guard guard(lock);
        return statuses;
    }
    std::filesystem::path kit(const std::string& place) const {
        return (program_folder / "devices" / place).make_preferred();
    }

    TestFolder folder{"devices"};
    // Quotes, spaces and letters outside ASCII in the program's and the
    // data folder's paths reach adb and the zip library whole.
    const std::filesystem::path program_folder = folder.path() / awkward_folder_name / "program";
    const std::filesystem::path data_folder = folder.path() / awkward_folder_name / "data";
    std::filesystem::path season_pack;
    std::mutex lock;
    std::vector<std::string> statuses;
    std::vector<std::filesystem::path> revealed;
};

} // namespace devices_test
