#include <quarn/capture.hpp>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>

// Every line must stay one JSON object: a record whose members would break
// the line or the object is dropped with a log line instead of being
// written.
void quarn::CaptureEventLog::append(const std::string& members, int64_t time_ms) {
    if (path_.empty()) {
        return;
    }
    const std::string line = "{\"t\": " + std::to_string(time_ms) + (members.empty() ? "" : ", " + members) + "}";
    const bool one_line = line.find_first_of("\r\n") == std::string::npos;
    if (!one_line || !nlohmann::json::accept(line)) {
        std::fprintf(stderr, "[capture] event record dropped: '%s' are not JSON members\n", members.c_str());
        return;
    }
    std::lock_guard lock(mutex_);
    std::FILE* file = std::fopen(path_.c_str(), "a");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
}

extern "C" void quarn_capture_event(const char* members) {
    static quarn::CaptureEventLog log([] {
        const char* path = std::getenv("QUARN_CAPTURE_EVENTS");
        return std::string(path != nullptr ? path : "");
    }());
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    log.append(members != nullptr ? members : "", now.count());
}
