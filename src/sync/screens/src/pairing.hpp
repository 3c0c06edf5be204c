// Add a Device: the device that syncs gets a six-digit number from the
// server and watches until another device claims it; that device types the
// number on a pad and joins with the code it stands for.
#pragma once

#include <sync/cloud_pairing.hpp>

#include <atomic>
#include <chrono>
#include <mutex>

namespace quarn::sync_screens {

// The live offer of this device; `accepted` false when there is none.
extern std::mutex pair_mutex;
extern savesync::cloud::Offer pair_offer;
// Raised whenever the live offer ends or is replaced, which ends its
// watcher.
extern std::atomic<int> pair_gen;
extern std::atomic<bool> pair_taken;
// UI thread: when this device stops showing the number.
extern std::chrono::steady_clock::time_point pair_until;

// This device gives a number 117 s of the two minutes it lasts on the
// server, so it is never shown as good when it is not.
inline constexpr std::chrono::seconds offer_shown_for{117};

void open_pad();
void pad_digit(char digit);
void start_pair_make();
// A made offer goes live: the countdown starts and the watcher with it.
void offer_made(const savesync::cloud::Offer& offer);
// Ends the live offer; `tell_server` also withdraws it there.
void stop_pairing(bool tell_server);
// Withdraws an offer nobody waits for, on a thread of its own.
void withdraw(const savesync::cloud::Offer& offer);

} // namespace quarn::sync_screens
