// The first port's pak as the product's own pak code keeps it: a file in the
// saves folder of the Advanced mode, read once per run of that code.
#include <pak_slot.hpp>

#include <pak_store.hpp>

#include <dideve/config_path.hpp>

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::filesystem::path pak_file() {
    return dideve::get_config_path() / "saves" / "original" / "advanced" / "default" / "quarn2000_pak1.mpk";
}

} // namespace

void pak_slot::put_in(std::span<const uint8_t> image) {
    std::filesystem::create_directories(pak_file().parent_path());
    std::ofstream(pak_file(), std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    quarn::pak::start_new_run();
}

void pak_slot::take_out() {
    quarn::pak::start_new_run();
    std::filesystem::remove(pak_file());
}

void pak_slot::fail_writes(bool fail) {
    if (fail)
        ADD_FAILURE() << "the product's pak file takes every write";
}
