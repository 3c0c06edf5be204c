// The one-job-at-a-time runner of device sends and the state the screens
// read, shared by the jobs.
#pragma once

#include <devices/device_send_setup.hpp>
#include <quarn/ps5_progress.hpp>

#include <filesystem>
#include <functional>
#include <string>

namespace quarn::devices {

using SendJob = std::function<bool()>;

// Runs the job on a worker thread of its own unless one is running; true
// gives the state "done", false or a thrown exception "failed".
void start_job(SendJob job);
// The sentence for the user, also posted to the status line.
void set_message(const std::string& text);
void set_problem(const std::string& code);
void set_folder(const std::filesystem::path& folder);

const DeviceSendSetup& device_send_setup();

// The one progress record, filled by the PS5 transfer.
ps5::Progress& send_progress();

} // namespace quarn::devices
