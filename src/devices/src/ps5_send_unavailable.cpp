#include "jobs.hpp"
#include "send_jobs.hpp"

// Sending to a PS5 is not in this build yet: the send ends at once with a
// sentence saying so, and nothing is sent.
bool quarn::devices::send_ps5(const std::string&) {
    set_message("This build can't send to a PS5 yet");
    return false;
}
