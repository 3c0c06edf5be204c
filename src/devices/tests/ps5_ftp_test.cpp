// The FTP client against a scripted server that answers each command from
// a table, for the replies a well-behaved server never gives.
#include "loopback.hpp"
#include "ps5_ftp.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <thread>

using namespace devices_test;
using quarn::ps5::Ftp;

namespace {

// Replies by whole command line first, then by its first word; PASV opens
// a data listener that it names at another address; a transfer command
// whose reply starts with 150 moves `data` over it (or takes the upload)
// and then answers 226, unless the reply reads "150 and drop": then the
// data connection is closed at once, unread, and the answer is a 426.
class ScriptedFtp {
public:
    ScriptedFtp(std::string greeting, std::map<std::string, std::string> replies)
        : greeting_(std::move(greeting)), replies_(std::move(replies)) {
        listener_ = loopback_listener(port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedFtp() { close_listener(listener_, thread_); }
    int port() const { return port_; }
    std::vector<std::string> commands() {
        const std::lock_guard guard(lock_);
        return commands_;
    }
    std::string uploaded() {
        const std::lock_guard guard(lock_);
        return uploaded_;
    }
    std::string data;

private:
    std::string reply_to(const std::string& line) const {
        if (const auto whole = replies_.find(line); whole != replies_.end()) {
            return whole->second;
        }
        const auto word = replies_.find(line.substr(0, line.find(' ')));
        return word != replies_.end() ? word->second : "502 not here";
    }

    void serve() {
        const int control = accept_connection(listener_);
        if (control < 0) {
            return;
        }
        send_text(control, greeting_);
        int data_listener = -1;
        for (std::string line; read_line(control, line);) {
            {
                const std::lock_guard guard(lock_);
                commands_.push_back(line);
            }
            if (line == "PASV") {
                int data_port = 0;
                data_listener = loopback_listener(data_port);
                send_text(control, "227 Entering Passive Mode (10,0,0,9," + std::to_string(data_port / 256) + "," +
                                       std::to_string(data_port % 256) + ")\r\n");
                continue;
            }
            const std::string reply = reply_to(line);
            send_text(control, reply + "\r\n");
            if (reply == "150 and drop" && data_listener >= 0) {
                close_socket(accept_connection(data_listener));
                send_text(control, "426 connection closed; transfer aborted\r\n");
            } else if (reply.rfind("150", 0) == 0 && data_listener >= 0) {
                move_data(data_listener, line.rfind("STOR", 0) == 0);
                send_text(control, "226 done\r\n");
            }
            if (data_listener >= 0 && reply.rfind("150", 0) == 0) {
                close_socket(data_listener);
                data_listener = -1;
            }
            if (line == "QUIT") {
                break;
            }
        }
        close_socket(control);
    }

    void move_data(int data_listener, bool upload) {
        const int connection = accept_connection(data_listener);
        if (upload) {
            std::string received;
            char block[4096];
            for (long got; (got = receive_bytes(connection, block, sizeof block)) > 0;) {
                received.append(block, static_cast<size_t>(got));
            }
            const std::lock_guard guard(lock_);
            uploaded_ = received;
        } else {
            send_text(connection, data);
        }
        close_socket(connection);
    }

    static bool read_line(int fd, std::string& line) {
        line.clear();
        char byte = 0;
        while (receive_bytes(fd, &byte, 1) == 1) {
            if (byte == '\n') {
                return true;
            }
            if (byte != '\r') {
                line += byte;
            }
        }
        return false;
    }

    std::string greeting_;
    std::map<std::string, std::string> replies_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex lock_;
    std::vector<std::string> commands_;
    std::string uploaded_;
};

const std::map<std::string, std::string> usual = {
    {"USER", "331 password please"},
    {"PASS", "230 in"},
    {"TYPE", "200 binary"},
    {"QUIT", "221 bye"},
    {"MKD", "257 made"},
    {"DELE", "250 gone"},
    {"RNFR", "350 go on"},
    {"RNTO", "250 moved"},
    {"STOR", "150 send"},
    {"RETR", "150 here"},
    {"NLST", "150 names"},
};

std::map<std::string, std::string> with(std::map<std::string, std::string> changes) {
    std::map<std::string, std::string> replies = usual;
    for (auto& [command, reply] : changes) {
        replies[command] = reply;
    }
    return replies;
}

// A reply spans lines from "220-" to "220 "; a bare "220" line ends nothing.
TEST(Ps5Ftp, AMultiLineGreetingIsOneReplyAndAnInstantLoginSendsNoPassword) {
    ScriptedFtp server("220-etaHEN\r\n220\r\n220 ready\r\n", with({{"USER", "230 welcome"}}));
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    ftp.close();
    EXPECT_EQ(server.commands(), (std::vector<std::string>{"USER anonymous", "TYPE I", "QUIT"}));
}

TEST(Ps5Ftp, TheFixedPasswordFollowsARequestForOne) {
    ScriptedFtp server("220 ready\r\n", usual);
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    EXPECT_EQ(server.commands()[1], "PASS drune@");
    ScriptedFtp refusing("220 ready\r\n", with({{"PASS", "530 no"}}));
    Ftp other;
    EXPECT_FALSE(other.login("127.0.0.1", refusing.port(), 5000));
    EXPECT_EQ(other.last_error(), 0);
}

// The PASV reply names 10.0.0.9: the data still goes to the server's own
// address, where the listing waits.
TEST(Ps5Ftp, SizesAndAFallbackToTheFoldersListing) {
    ScriptedFtp server("220 ready\r\n", with({{"SIZE /x/known", "213 1234"},
                                              {"SIZE /x/missing", "550 none"},
                                              {"SIZE /x/b.bin", "502 no SIZE"},
                                              {"NLST /empty", "550 no folder"}}));
    server.data = "a.bin\r\n/x/b.bin  \n\n";
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    EXPECT_EQ(ftp.size("/x/known"), 1234);
    EXPECT_EQ(ftp.size("/x/missing"), -1);
    EXPECT_EQ(ftp.size("/x/b.bin"), -2);
    EXPECT_TRUE(ftp.exists("/x/b.bin"));
    EXPECT_FALSE(ftp.exists("/x/missing"));
    std::vector<std::string> names;
    EXPECT_TRUE(ftp.list("/empty", names));
    EXPECT_TRUE(names.empty());
}

TEST(Ps5Ftp, ADownloadOverItsLimitIsRefused) {
    ScriptedFtp server("220 ready\r\n", usual);
    server.data = std::string(20000, 'm');
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    std::string bytes;
    EXPECT_FALSE(ftp.get("/manifest", 10000, bytes));
    EXPECT_TRUE(ftp.get("/manifest", 20000, bytes));
    EXPECT_EQ(bytes.size(), 20000u);
}

// An empty upload lands under ".part" and is renamed over the target;
// folders are made once per connection.
TEST(Ps5Ftp, UploadsGoUnderATemporaryNameAndFoldersAreMadeOnce) {
    ScriptedFtp server("220 ready\r\n", usual);
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    ftp.make_dirs("/data/tessaly");
    ftp.make_dirs("/data/tessaly");
    EXPECT_TRUE(ftp.put_data("/data/tessaly/builder_done", ""));
    const std::vector<std::string> made = server.commands();
    EXPECT_EQ(std::vector<std::string>(made.begin() + 3, made.end()),
              (std::vector<std::string>{"MKD /data", "MKD /data/tessaly", "PASV",
                                        "STOR /data/tessaly/builder_done.part", "DELE /data/tessaly/builder_done",
                                        "RNFR /data/tessaly/builder_done.part", "RNTO /data/tessaly/builder_done"}));
    EXPECT_EQ(server.uploaded(), "");
}

TEST(Ps5Ftp, AnUploadTheServerDoesNotConfirmIsNotRenamed) {
    ScriptedFtp server("220 ready\r\n", with({{"RNFR", "550 nothing there"}}));
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    EXPECT_FALSE(ftp.put_data("/x", "bytes"));
    EXPECT_EQ(server.uploaded(), "bytes");
    EXPECT_EQ(server.commands().back(), "RNFR /x.part");
}

TEST(Ps5Ftp, ConnectionFailuresAreKept) {
    Ftp ftp;
    EXPECT_FALSE(ftp.login("127.0.0.1", closed_port(), 5000));
    EXPECT_EQ(ftp.last_error(), ECONNREFUSED);
    EXPECT_FALSE(ftp.login("192.168.1", 21, 5000));
    EXPECT_EQ(ftp.last_error(), 22);
}

// A peer that sends a line without end is no FTP server: the client keeps
// at most a few KiB of it and drops the connection, so that the rest of the
// line is never taken for the next reply.
TEST(Ps5Ftp, AnEndlessReplyLineEndsTheConnection) {
    ScriptedFtp server("220 ready\r\n", with({{"SIZE", "213 " + std::string(1u << 20, '9')}}));
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    EXPECT_EQ(ftp.size("/x"), -2);
    EXPECT_EQ(ftp.command("NOOP"), 0);
}

// A listing past any folder's is refused, and the transfer's own reply is
// still read: the next command gets its own answer.
TEST(Ps5Ftp, AListingPastItsCapIsRefusedAndTheRepliesStayInStep) {
    ScriptedFtp server("220 ready\r\n", with({{"SIZE /x/known", "213 1234"}}));
    for (int i = 0; i < 300000; ++i)
        server.data += "/data/name" + std::to_string(i) + "\n";
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    std::vector<std::string> names;
    EXPECT_FALSE(ftp.list("/data", names));
    EXPECT_EQ(ftp.size("/x/known"), 1234);
}

// The server drops the upload's data connection and says so with a 426:
// the failed upload reads that reply, so the next command's answer is its
// own and not the late 426.
TEST(Ps5Ftp, AFailedSendStillReadsTheTransfersReply) {
    ScriptedFtp server("220 ready\r\n", with({{"STOR", "150 and drop"}, {"SIZE /x/known", "213 1234"}}));
    Ftp ftp;
    ASSERT_TRUE(ftp.login("127.0.0.1", server.port(), 5000));
    EXPECT_FALSE(ftp.put_data("/x/upload", std::string(32u << 20, 'u')));
    EXPECT_EQ(ftp.size("/x/known"), 1234);
    const std::vector<std::string> sent = server.commands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "RNFR /x/upload.part"), 0);
}

} // namespace
