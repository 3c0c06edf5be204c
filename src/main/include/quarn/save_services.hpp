// What the shell uses of save states, controller paks, data resets and crash
// reports.
#pragma once

#include <saves/crash_reports.hpp>
#include <saves/paks.hpp>
#include <saves/quit_resume.hpp>
#include <saves/rescue.hpp>
#include <saves/reset.hpp>
#include <saves/savestate.hpp>
#include <saves/services.hpp>
#include <resumable/threads.hpp>

#include <filesystem>

namespace quarn {

// Hands the save states the shell's status line, frame rate, overlays and
// app folder, and the neighbours they ask about.
void install_savestate_services();
// Hands the crash reports the General configuration, the season server,
// the HTTP client and this build's version.
void install_crash_report_services();

} // namespace quarn
