#include "addons_handover.hpp"

#include <mutex>

namespace quarn::addons_handover {
namespace {

struct Waiting {
    std::mutex mutex;
    std::optional<std::string> message;
};

// Constructed on first use and never destroyed: a download thread may post
// while the process ends.
Waiting& waiting() {
    static Waiting* const instance = new Waiting;
    return *instance;
}

} // namespace

void post(const std::string& message) {
    Waiting& state = waiting();
    std::lock_guard lock(state.mutex);
    state.message = message;
}

std::optional<std::string> take() {
    Waiting& state = waiting();
    std::lock_guard lock(state.mutex);
    std::optional<std::string> message = std::move(state.message);
    state.message.reset();
    return message;
}

} // namespace quarn::addons_handover
