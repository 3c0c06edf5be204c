/*
 * Runs the pak code against temporary app folders that stand for the devices, and builds the
 * season files and pak images the tests feed to it. The pak code is shared by the whole process,
 * so one device is active at a time: opening a pak ends the run before it, registers the device's
 * config path and sets the pack. Saves then go through the game's block writes to disk, where the
 * result is compared with the wanted image. The pak code's clock stands still within a run and
 * moves on when a run is ended.
 */
#include "devices.hpp"

#include "pak_store.hpp"

#include <saves/paks.hpp>
#include <saves/services.hpp>
#include <sync/staging.hpp>

#include <dideve/config_path.hpp>
#include <divederirid/context.hpp>

#include <zlib.h>

#include <unistd.h>

namespace sync_test {
namespace {

// A free place of RAM for the block the game hands the pak write.
constexpr uint32_t buffer_address = dideve::memory::console_base + 0x100000;
// Adding the note, clearing its slots and finding its data must all work on the same pages, so
// pak_with passes this one list to each of those helpers.
const std::vector<int> save_note_pages = paks_test::page_run(60, 45);

// Lowest byte first: 0x0102 in four bytes becomes 02 01 00 00. The `count` bytes from `at` must
// already lie within `bytes`, which is not grown.
void put_le(Bytes& bytes, size_t at, uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Undoes put_le for the two fields, going from the highest byte down so that each shift makes room
// for the next lower one. The file must have at least 28 bytes.
std::pair<uint64_t, uint32_t> id_and_gen(const Bytes& file) {
    uint64_t id = 0;
    uint32_t gen = 0;
    for (int i = 7; i >= 0; --i)
        id = id << 8 | file[16 + static_cast<size_t>(i)];
    for (int i = 3; i >= 0; --i)
        gen = gen << 8 | file[24 + static_cast<size_t>(i)];
    return {id, gen};
}

int apply_staged(const fs::path& folder, bool (*writer)(const fs::path&, const std::vector<uint8_t>&)) {
    return quarn::savesync::apply_staged(folder, writer, nullptr);
}

} // namespace

// Static, so that the callbacks SetUp installs can reach it without a fixture object; SetUp
// empties this and active_pack.
std::vector<std::string> Devices::notices;
std::string Devices::active_pack;
// SetUp does not reset it, so the time goes on from test to test within one process.
std::chrono::steady_clock::time_point Devices::run_clock =
    std::chrono::steady_clock::time_point{} + std::chrono::hours(1);

std::string tool_output(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[256];
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        output.append(buffer, got);
    ::pclose(pipe);
    return output;
}

// The file starts out as zeros, so what is not written stays 0: byte 7 after the seven letters of
// the magic, bytes 12 to 15 and bytes 28 to 43.
Bytes season_file(const Season& season) {
    Bytes file(2088, 0);
    const std::string magic = "QRNADV1";
    std::copy(magic.begin(), magic.end(), file.begin());
    put_le(file, 8, 2, 4);
    put_le(file, 16, season.id, 8);
    put_le(file, 24, season.gen, 4);
    // Four bytes a team from 44 on, so team 2 starts at 52 and a code of three letters keeps a
    // zero behind it. The 128 bytes up to 172 have room for 32 teams.
    for (size_t team = 0; team < season.teams.size(); ++team)
        std::copy(season.teams[team].begin(), season.teams[team].end(), file.begin() + 44 + 4 * team);
    put_le(file, 172, 1908, 4);
    file[176] = season.team_index;
    file[177] = season.week;
    // Has to come last, because the sum covers all 2084 bytes before it.
    put_le(file, 2084, ::crc32(0, file.data(), 2084), 4);
    return file;
}

// Reads the stored sum and does not work it out anew, so a file changed after season_file still
// gives its old CRC. The top byte is cast before its shift, which could otherwise reach the sign
// bit of an int.
uint32_t season_crc(const Bytes& file) {
    return static_cast<uint32_t>(file[2084] | file[2085] << 8 | file[2086] << 16 |
                                 static_cast<uint32_t>(file[2087]) << 24);
}

Bytes pak_with(const std::vector<Bytes>& seasons, uint8_t marker) {
    Bytes image = paks_test::blank_image();
    paks_test::add_note(image, 0, "QUARN 2000", save_note_pages);
    paks_test::clear_slots(image, save_note_pages);
    image[paks_test::note_offset(save_note_pages, 0x10)] = marker;
    // A season's place in the vector is its slot, and its stub is filled from the file's own
    // bytes, so stub and file agree. Without seasons the pak still has the game's note.
    for (size_t slot = 0; slot < seasons.size(); ++slot) {
        const Bytes& file = seasons[slot];
        const auto [id, gen] = id_and_gen(file);
        paks_test::put_stub(image, save_note_pages, static_cast<int>(slot),
                            {id, gen, file[176], file[177], season_crc(file)});
    }
    return image;
}

// The process id and the test's name keep tests that run at the same time in folders of their own;
// what an earlier process of the same id left behind is removed first.
void Devices::SetUp() {
    folder_ = fs::temp_directory_path() / ("velmor-sync-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(config('a'));
    fs::create_directories(config('b'));
    notices.clear();
    active_pack.clear();
    quarn::SaveStateServices services;
    services.post_notice = [](const std::string& text) { notices.push_back(text); };
    services.active_pack_id = [] { return active_pack; };
    services.savesync_apply_staged = apply_staged;
    services.savesync_restore_replaced_seasons = quarn::savesync::restore_replaced_seasons;
    quarn::set_savestate_services(services);
    quarn::pak::module().now = [] { return run_clock; };
}

// The clock, the services and the config path are put back before the folder goes, so the pak code
// is no longer directed at it when it is deleted.
void Devices::TearDown() {
    quarn::pak::start_new_run();
    quarn::pak::module().now = std::chrono::steady_clock::now;
    quarn::set_savestate_services({});
    dideve::register_config_path({});
    fs::remove_all(folder_);
}

Env Devices::env(char device) const {
    Env env;
    env.config = config(device);
    env.version = "1.0.5";
    env.build = "942";
    env.platform = "Windows";
    const fs::path packs = config(device) / "packs";
    // Holds its own copy of the path, since the function is called after env() has returned.
    env.pack_installed = [packs](const std::string& pack) { return fs::is_regular_file(packs / pack / "pack.json"); };
    return env;
}

fs::path Devices::pak_folder(char device, const std::string& pack) const {
    const fs::path plain = config(device) / "saves" / "original";
    return pack.empty() ? plain : plain / "packs" / pack;
}

fs::path Devices::pak_file(char device, const std::string& pack) const {
    return pak_folder(device, pack) / "quarn2000_pak1.mpk";
}

// The run ends long after its last save, so its burst of writes is over and
// leaves no mark of a save cut short for the next start.
void Devices::end_run() {
    run_clock += std::chrono::hours(1);
    quarn::pak_quit();
    quarn::pak::start_new_run();
}

void Devices::game_opens_pak(char device, const std::string& pack) {
    // Ends the old run first, while that run's config path and pack are still the registered ones.
    end_run();
    dideve::register_config_path(config(device));
    active_pack = pack;
    dideve_context ctx{};
    quarn_PfsGetStatus(ram_.rdram(), &ctx);
    ASSERT_EQ(ctx.r2, 0u) << "the pak opens";
}

void Devices::game_saves(char device, const Bytes& image, const std::string& pack) {
    game_opens_pak(device, pack);
    game_writes(device, image, pack);
}

// Needs the device's pak open in the current run. The pak is 1024 blocks of 32 bytes, so block 3
// is bytes 96 to 127; the size check keeps the comparison within the file read from disk.
void Devices::game_writes(char device, const Bytes& image, const std::string& pack) {
    const Bytes before = sync_test::read_file(pak_file(device, pack));
    ASSERT_EQ(before.size(), image.size());
    for (uint32_t block = 0; block < 1024; ++block) {
        if (std::equal(image.begin() + block * 32, image.begin() + block * 32 + 32, before.begin() + block * 32))
            continue;
        // The pak write takes its data by console address, in r7, so the block has to be in the
        // emulated RAM before the call.
        ram_.write_bytes(buffer_address, std::span(image.data() + block * 32, 32));
        dideve_context ctx{};
        ctx.r6 = block;
        ctx.r7 = dideve::sign_extend(buffer_address);
        quarn_ContRamWrite(ram_.rdram(), &ctx);
        ASSERT_EQ(ctx.r2, 0u) << "block " << block;
    }
    ASSERT_EQ(sync_test::read_file(pak_file(device, pack)), image);
}

// The name comes from the file's own id and generation: id 0x1234 with generation 4 gives
// season-0000000000001234-4.adv, the id as 16 upper-case hexadecimal digits and the generation in
// decimal.
void Devices::put_season(char device, const Bytes& file, const std::string& pack) {
    const auto [id, gen] = id_and_gen(file);
    char name[64];
    std::snprintf(name, sizeof(name), "season-%016llX-%u.adv", static_cast<unsigned long long>(id), gen);
    sync_test::write_file(pak_folder(device, pack) / "season" / name, file);
}

void Devices::install_pack(char device, const std::string& pack) {
    sync_test::write_file(config(device) / "packs" / pack / "pack.json", {'{', '}'});
}

} // namespace sync_test
