// The payload goes to the console's loader as its bare bytes on one
// connection; a loader that is not there or hangs up is told in the log,
// and never ends this program.
#include "device_files.hpp"
#include "loopback.hpp"
#include "ps5_transfer.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <future>

using namespace devices_test;

namespace {

class Ps5Payload : public ::testing::Test {
protected:
    bool send(int port) {
        quarn::ps5::Job job;
        job.address = "127.0.0.1";
        return quarn::ps5::send_payload(job, port, payload_, 5000,
                                        [this](const std::string& line) { log_.push_back(line); });
    }

    const TestFolder folder_{"ps5-payload"};
    const std::filesystem::path payload_ = folder_.path() / "launch.elf";
    std::vector<std::string> log_;
};

// Every byte value, and more than one socket buffer of them.
TEST_F(Ps5Payload, TheLoaderReceivesExactlyThePayloadsBytes) {
    std::string bytes;
    for (int i = 0; i < 300000; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    write_text(payload_, bytes);
    std::promise<std::string> received;
    PayloadLoader loader([&](const std::string& got) { received.set_value(got); });
    EXPECT_TRUE(send(loader.port()));
    EXPECT_EQ(received.get_future().get(), bytes);
    EXPECT_TRUE(log_.empty());
}

TEST_F(Ps5Payload, NoLoaderOrNoPayloadSendsNothing) {
    write_text(payload_, "\x7f"
                         "ELF");
    const int port = closed_port();
    EXPECT_FALSE(send(port));
    EXPECT_EQ(log_, std::vector<std::string>{"the loader at 127.0.0.1:" + std::to_string(port) +
                                             " didn't take the payload (error " + std::to_string(ECONNREFUSED) + ")"});
    log_.clear();
    write_text(payload_, "");
    EXPECT_FALSE(send(port));
    EXPECT_TRUE(log_.empty());
}

// The loader takes the connection and closes it unread: the rest of the
// payload has nowhere to go.
TEST_F(Ps5Payload, ALoaderThatHangsUpFailsTheSend) {
    write_text(payload_, std::string(16 << 20, 'p'));
    int port = 0;
    const int listener = loopback_listener(port);
    std::thread loader([listener] {
        const int connection = accept_connection(listener);
        if (connection >= 0)
            close_socket(connection);
    });
    EXPECT_FALSE(send(port));
    close_listener(listener, loader);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].rfind("the loader at 127.0.0.1:" + std::to_string(port) + " didn't take the payload (error ", 0),
              0u)
        << log_[0];
}

} // namespace
