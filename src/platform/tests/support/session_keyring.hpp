// A session bus and an unlocked GNOME Keyring of the test's own, as a
// desktop session has them: the bus listens in a temporary folder, the
// keyring keeps its files there, and both end with this object. While it
// lives, DBUS_SESSION_BUS_ADDRESS names its bus.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace velmor_test {

class SessionKeyring {
public:
    SessionKeyring();
    ~SessionKeyring();
    SessionKeyring(const SessionKeyring&) = delete;
    SessionKeyring& operator=(const SessionKeyring&) = delete;

    // Whether the bus and the keyring came up; `problem()` says why not.
    bool ready() const { return problem_.empty(); }
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path folder_;
    std::string address_;
    bool address_set_ = false;
    std::optional<std::string> saved_address_;
    pid_t bus_ = -1;
    pid_t keyring_ = -1;
    std::string problem_;
};

} // namespace velmor_test
