#include <quarn/dev_monitor.hpp>

namespace {

// Made while the program's static data are initialised: dumps on request
// are named by the seconds since then.
quarn::Monitor program_monitor(quarn::MonitorSettings::from_environment(), quarn::steady_dev_clock(),
                               quarn::start_detached, stderr);

} // namespace

quarn::Monitor& quarn::monitor() { return program_monitor; }

void quarn::monitor_set_rdram(uint8_t* rdram) { program_monitor.set_rdram(rdram); }
uint8_t* quarn::monitor_rdram() { return program_monitor.rdram(); }
void quarn::monitor_register_thread(const OSThread_t* thread) { program_monitor.register_thread(thread); }
void quarn::dev_dump_rdram() { program_monitor.dump_now(); }

extern "C" void quarn_count(int32_t counter) { program_monitor.count(counter); }
extern "C" void quarn_on_sp_task(uint8_t* rdram, uint32_t task) { program_monitor.on_sp_task(rdram, task); }
extern "C" void quarn_log_add_player(uint8_t* rdram, uint32_t player) { program_monitor.log_add_player(rdram, player); }
