// What the device tests' stand-in programs share: their arguments, their
// environment and their own folder as UTF-8 text and paths on every system,
// so that a path with any name reaches them as the program under test gave
// it, and small files beside them that the tests write and read.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace stand_in {

inline std::filesystem::path path_of(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string text_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32
inline std::string utf8(const std::wstring& text) { return text_of(std::filesystem::path(text)); }

// Windows hands a program one command line, split here as the C runtime
// splits it, but in UTF-16: the narrow argv is in the ANSI code page.
inline std::vector<std::string> arguments(int, char**) {
    int count = 0;
    wchar_t** split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> texts;
    for (int i = 1; i < count; ++i) {
        texts.push_back(utf8(split[i]));
    }
    LocalFree(split);
    return texts;
}

inline std::string environment(const char* name) {
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    wchar_t value[32768] = {};
    GetEnvironmentVariableW(wide.c_str(), value, 32768);
    return utf8(value);
}

inline std::filesystem::path own_file() {
    wchar_t program[32768] = {};
    GetModuleFileNameW(nullptr, program, 32768);
    return program;
}
#else
inline std::vector<std::string> arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

inline std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

inline std::filesystem::path own_file() { return std::filesystem::read_symlink("/proc/self/exe"); }
#endif

inline bool file_exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

inline std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void append(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

// The exit code a file beside the program holds; 0 when there is none.
inline int exit_code_in(const std::filesystem::path& path) {
    return file_exists(path) ? std::atoi(read(path).c_str()) : 0;
}

// Sits until it is ended (a deadline kills it).
[[noreturn]] inline void sit() {
    for (;;) {
#ifdef _WIN32
        Sleep(INFINITE);
#else
        pause();
#endif
    }
}

} // namespace stand_in
