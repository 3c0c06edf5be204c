#include "thread_times.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace bench {
namespace {

// The part a thread does its work for, by its name.
uint64_t PartTimes::*part_of(bool graphics_thread, const std::string& thread_name) {
    const auto starts = [&](const char* prefix) { return thread_name.rfind(prefix, 0) == 0; };
    if (graphics_thread)
        return &PartTimes::interpretation_ns;
    if (starts("[Game]"))
        return &PartTimes::game_ns;
    if (starts("Lantern"))
        return &PartTimes::render_ns;
    // The driver's unnamed threads, started from the graphics thread,
    // carry its name.
    if (starts("llvmpipe") || starts("WSI") || thread_name == "Gfx Thread")
        return &PartTimes::driver_ns;
    return &PartTimes::other_ns;
}

} // namespace

// A thread that ends between the listing and the reads is left out; the
// parts measured keep their threads for the whole run.
PartTimes part_times(pid_t graphics_thread) {
    PartTimes times;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        uint64_t running_ns = 0;
        if (std::ifstream(task.path() / "schedstat") >> running_ns)
            times.*part_of(task.path().filename() == std::to_string(graphics_thread), name) += running_ns;
    }
    return times;
}

} // namespace bench
