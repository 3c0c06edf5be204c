// The launcher's start in a test: a data folder of the test's own, no
// display for a file chooser to open on, and the program's standard output
// caught in a file while the test watches it.
#pragma once

#include "launcher_start_support.hpp"

#include <dideveui/launcher_menu.hpp>
#include <document/context.hpp>
#include <document/document.hpp>
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace launcher_start {

// Standard output goes to a file while the test watches for a line.
class StdoutFile {
public:
    explicit StdoutFile(std::filesystem::path path) : path_(std::move(path)) {
        std::fflush(stdout);
        saved_ = ::dup(1);
        const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(file, 1);
        ::close(file);
    }
    ~StdoutFile() {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }
    std::string text() const {
        std::fflush(stdout);
        std::ifstream in(path_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The file dialog answers on a thread of its own.
    bool wait_for(const std::string& line) const {
        const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (text().find(line) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    std::filesystem::path path_;
    int saved_;
};

// UI frames alone until the condition holds (bounded): for what another
// thread answers, such as a file dialog, with the controllers left as the
// test set them.
inline bool ui_frames_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        dideveui_test::ui_frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

class LauncherStart : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("velmor-launcher-start-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        launcher_start::start_ui(folder_);
    }
    void TearDown() override {
        launcher_start::stop_ui();
        std::filesystem::remove_all(folder_);
    }

    doc::Context& main_context() { return *dideveui::get_launcher_context_id().get_document()->owning_context(); }
    dideveui::GameOptionsMenu* rows() { return dideveui::get_launcher_menu()->get_game_options_menu(); }
    doc::Element* focused_row() { return main_context().focus_element(); }

    std::filesystem::path folder_;
};

} // namespace launcher_start
