#include "pak_fixture.hpp"

#include "pak_store.hpp"

#include <saves/paks.hpp>
#include <saves/services.hpp>

#include <dideve/config_path.hpp>

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace paks_test {

std::vector<std::string> PakTest::notices;
bool PakTest::advanced = false;
std::set<int> PakTest::connected;
std::chrono::steady_clock::time_point PakTest::clock;

void PakTest::SetUp() {
    folder_ = fs::temp_directory_path() / ("velmor-paks-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(config());
    dideve::register_config_path(config());
    notices.clear();
    advanced = false;
    connected.clear();
    clock = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    quarn::SaveStateServices services;
    services.post_notice = [](const std::string& text) { notices.push_back(text); };
    services.advanced_mode = [] { return advanced; };
    services.controller_connected = [](int port) { return connected.count(port) != 0; };
    quarn::set_savestate_services(services);
    new_run();
}

void PakTest::TearDown() {
    quarn::pak::start_new_run();
    quarn::pak::module().now = std::chrono::steady_clock::now;
    quarn::set_savestate_services({});
    dideve::register_config_path({});
    fs::remove_all(folder_);
}

void PakTest::new_run() {
    quarn::pak::start_new_run();
    quarn::pak::module().now = [] { return clock; };
}

std::vector<std::string> PakTest::history(const fs::path& pak) const { return quarn::pak::history_names(pak); }

uint32_t PakTest::status(uint32_t channel) {
    dideve_context ctx{};
    ctx.r5 = channel;
    quarn_PfsGetStatus(ram_.rdram(), &ctx);
    return static_cast<uint32_t>(ctx.r2);
}

uint32_t PakTest::read_block(uint32_t channel, uint32_t block, std::vector<uint8_t>& out) {
    dideve_context ctx{};
    ctx.r5 = channel;
    ctx.r6 = block;
    ctx.r7 = dideve::sign_extend(buffer_address);
    quarn_ContRamRead(ram_.rdram(), &ctx);
    out = ram_.read_bytes(buffer_address, 32);
    return static_cast<uint32_t>(ctx.r2);
}

uint32_t PakTest::write_block(uint32_t block, const std::vector<uint8_t>& bytes) {
    ram_.write_bytes(buffer_address, bytes);
    dideve_context ctx{};
    ctx.r6 = block;
    ctx.r7 = dideve::sign_extend(buffer_address);
    quarn_ContRamWrite(ram_.rdram(), &ctx);
    return static_cast<uint32_t>(ctx.r2);
}

void PakTest::wait(std::chrono::milliseconds gap) { clock += gap; }

Image read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Image(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const Image& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

} // namespace paks_test
