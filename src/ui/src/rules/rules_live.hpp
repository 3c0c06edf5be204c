// The Rules tab's values as the game's hooks and the export read them. The
// game thread must not read the tab's configuration, which has no lock and
// changes on the UI thread, so every change handler of the tab publishes
// its option here, and the readers see each value whole.
#pragma once

#include <dideve/config/config_value.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace quarn::rules::live {

// Keeps the option's new value when it is one the hooks read.
void publish(const std::string& key, const dideve::config::ConfigValueVariant& value);

bool code_on(size_t code);
// The selected option of a look choice, or of a realism rule.
uint32_t look(size_t choice);
uint32_t realism_index(size_t rule);
bool home_field();
// 0 Normal, 1 "15 s", 2 "20 s".
uint32_t play_clock();
bool pat_miss();
// Players of a one-player Arcade game pick the CPU's team.
bool choose_opponent();

} // namespace quarn::rules::live
