// The classic engine, a separate program of the product installed beside
// this one: where it lies, the ROM the two engines share, the record of the
// engine chosen last, and the two ways of starting it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace quarn::devices {

inline constexpr const char* classic_engine_title = "Classic Quarn";
inline constexpr const char* shared_rom_name = "quarn2000.n64.us.1.1.z64";
// The classic engine is a program of its own; it answers a hand-over when
// it has stored the ROM, and is given two minutes to do so.
inline constexpr std::chrono::milliseconds hand_over_deadline{120000};

struct EngineLayout {
    // This program's own folder.
    std::filesystem::path program_folder;
    // This engine's app folder, where its copy of the shared ROM lies.
    std::filesystem::path data_folder;
    std::filesystem::path experience_file;
};

// "Classic/Classic Quarn" beside this program's folder ("Classic Quarn.exe"
// on Windows), when that folder is named "Modern" (exactly) and the program
// is there; empty otherwise.
std::filesystem::path classic_engine_program(const std::filesystem::path& program_folder);
// QUARN_APP_FOLDER_CLASSIC when set, even to nothing; else the classic
// engine's folder among the user's data.
std::filesystem::path classic_engine_app_folder();
bool classic_engine_has_rom(const EngineLayout& layout);

// This engine takes the classic engine's ROM when it has none of its own,
// and records "Modern" as the engine in use.
void take_classic_rom_at_start(const EngineLayout& layout);
// Writes the name and a line end over the file; failures are silent.
void write_experience(const std::filesystem::path& file, const std::string& name);

// Runs the classic engine on the ROM; true when it exited with 0 (it
// stored the ROM). One that runs past `deadline` is ended and the answer is
// false.
bool hand_over_rom(const EngineLayout& layout, const std::filesystem::path& rom, std::chrono::milliseconds deadline);
// Starts the classic engine, which waits for this process to end. False
// when it did not start.
bool start_classic_engine(const EngineLayout& layout);

} // namespace quarn::devices
