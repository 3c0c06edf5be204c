// The phone apps saved with the user's ROM and setup, from kits made here.
#include "send_fixture.hpp"

#include <velmor_test/scoped_environment.hpp>

#include <zip.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace fs = std::filesystem;
using velmor_test::ScopedEnvironment;

namespace {

// An entry in both its forms: raw holds the bytes as they lie in the archive, data the unpacked
// ones. Equal raw bytes show that an entry was carried over without being compressed anew.
struct ZipEntry {
    zip_uint16_t method = 0;
    zip_uint64_t compressed_size = 0;
    zip_uint32_t crc = 0;
    zip_uint32_t attributes = 0;
    std::string raw;
    std::string data;
};

// The size has to fit the form asked for: the compressed size with ZIP_FL_COMPRESSED, the full
// size with no flags. An entry that cannot be opened gives "(unreadable)", a failed read gives an
// empty string and a short read gives just the bytes that came, so each shows up as a mismatch in
// the comparisons.
std::string read_entry(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_uint64_t size) {
    std::string bytes(size, '\0');
    zip_file_t* file = zip_fopen_index(archive, index, flags);
    if (file == nullptr) {
        return "(unreadable)";
    }
    const zip_int64_t read = zip_fread(file, bytes.data(), size);
    zip_fclose(file);
    bytes.resize(read < 0 ? 0 : static_cast<size_t>(read));
    return bytes;
}

// Every entry by name, in order of the names; "(order)" lists them as
// stored.
std::map<std::string, ZipEntry> read_zip(const fs::path& path, std::vector<std::string>* order = nullptr) {
    std::map<std::string, ZipEntry> entries;
    int error = 0;
    // ZIP_CHECKCONS makes libzip compare the central directory with the local headers and refuse
    // an archive where they disagree, so opening the file is itself a check of how it was written.
    zip_t* archive = zip_open(devices_test::utf8(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        ADD_FAILURE() << "not a zip: " << devices_test::utf8(path);
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); i++) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_index(archive, index, 0, &stat);
        // Two entries of the same name would share one slot here, the later overwriting the
        // earlier. Only the order list, which gets both, would show the duplicate.
        ZipEntry& entry = entries[stat.name];
        zip_uint8_t system = 0;
        zip_file_get_external_attributes(archive, index, 0, &system, &entry.attributes);
        entry.method = stat.comp_method;
        entry.compressed_size = stat.comp_size;
        entry.crc = stat.crc;
        entry.raw = read_entry(archive, index, ZIP_FL_COMPRESSED, stat.comp_size);
        entry.data = read_entry(archive, index, 0, stat.size);
        if (order != nullptr) {
            order->push_back(stat.name);
        }
    }
    // Discarding closes the archive without writing anything back.
    zip_discard(archive);
    return entries;
}

// The mode is a full Unix mode, file type included: 040755 is a folder, 0100755 a program and
// 0100644 a plain file.
struct KitEntry {
    std::string name;
    std::string data;
    zip_int32_t method;
    zip_uint32_t mode;
};

void write_kit(const fs::path& path, const std::vector<KitEntry>& entries) {
    fs::create_directories(path.parent_path());
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even when a kit is already there, which lets a
    // test replace the kit that SetUp made.
    zip_t* archive = zip_open(devices_test::utf8(path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const KitEntry& entry : entries) {
        // libzip keeps a pointer to these bytes and does not copy them; the final 0 says it must
        // not free them either. The entries therefore have to live until zip_close, which is when
        // the data is read.
        zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        ASSERT_GE(index, 0) << entry.name;
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), entry.method, 9);
        // Zip keeps a Unix mode in the upper 16 bits of the external attributes, so 0100755, which
        // is 0x81ED, becomes 0x81ED0000.
        zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                         entry.mode << 16);
    }
    // The file is written only now, so errors in compressing or saving come out here and not in
    // the calls above.
    ASSERT_EQ(zip_close(archive), 0);
}

// Looks through all subfolders for ".part" anywhere in a file name, so a name with something after
// ".part" counts too. The folder must exist, or the iterator throws.
bool any_part_file(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (devices_test::utf8(entry.path().filename()).find(".part") != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Gives each test both kits, a ROM, two setup files and a season pack. Saves land in a folder of
// the test's own, although the messages still speak of Downloads.
class PhonePackage : public devices_test::SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        // A long run of one letter shrinks greatly when deflated, so the compressed and the plain
        // form of these entries cannot be mistaken for each other.
        const std::string text(40000, 'x');
        // The setup entries stand in the middle, with the file ahead of its folder, so dropping
        // them must not depend on their order or on being last. The extra "y" gives the two
        // deflated files different sizes and checksums, so a mix-up would show.
        write_kit(kit("ios/Velmor.ipa"), {
                                             {"Payload/", "", ZIP_CM_STORE, 040755},
                                             {"Payload/Velmor.app/", "", ZIP_CM_STORE, 040755},
                                             {"Payload/Velmor.app/Velmor", "program bytes", ZIP_CM_STORE, 0100755},
                                             {"Payload/Velmor.app/Info.plist", text, ZIP_CM_DEFLATE, 0100644},
                                             {"Payload/Velmor.app/setup/quarn.z64", "old rom", ZIP_CM_STORE, 0100644},
                                             {"Payload/Velmor.app/setup/", "", ZIP_CM_STORE, 040755},
                                             {"iTunesMetadata.plist", text + "y", ZIP_CM_DEFLATE, 0100644},
                                         });
        devices_test::write_text(kit("android/Velmor.apk"), "apk bytes");
        devices_test::write_text(data_folder / "quarn2000.n64.us.1.1.z64", std::string(4096, 'R'));
        devices_test::write_text(data_folder / "season.json", R"({"season": 2026})");
        devices_test::write_text(data_folder / "rules.json", R"({"rules": 1})");
        season_pack = folder.path() / "paks" / "season2026.qzpak";
        devices_test::write_text(season_pack, "pack bytes");
    }

    const fs::path exports = folder.path() / devices_test::awkward_folder_name / "exports";
    const ScopedEnvironment export_dir{"QUARN_EXPORT_DIR", devices_test::utf8(exports).c_str()};
};

// Kept entries keep their method, compressed bytes, checksum and file
// mode; the kit's setup folder is replaced by this computer's.
TEST_F(PhonePackage, TheIphoneAppCarriesTheKitUnchangedAndTheSetupAdded) {
    const fs::path saved = exports / "Velmor for iPhone";
    // A folder left by an earlier save; it must be gone afterwards.
    fs::create_directories(saved / "Copy to the iPhone");
    quarn::save_iphone_ipa();
    ASSERT_EQ(finished_state(), quarn::send_finished) << quarn::device_send_message();
    EXPECT_EQ(quarn::device_send_message(), "The iPhone app is in Downloads → Velmor for iPhone");
    EXPECT_EQ(quarn::device_send_folder(), saved);
    EXPECT_EQ(revealed, std::vector<fs::path>{saved / "Velmor.ipa"});
    EXPECT_FALSE(fs::exists(saved / "Copy to the iPhone"));
    EXPECT_FALSE(any_part_file(saved));
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins this way.
    EXPECT_EQ(devices_test::read_as_text(saved / "README.txt")
                  .rfind("Velmor for iPhone and iPad\n=============================\n\n", 0),
              0u);

    const auto kit_entries = read_zip(kit("ios/Velmor.ipa"));
    std::vector<std::string> order;
    const auto entries = read_zip(saved / "Velmor.ipa", &order);
    const std::string setup = "Payload/Velmor.app/setup/";
    // Kept entries stay in the kit's order and the setup files follow the last of them, with
    // builder_done at the end. The kit's own "setup/" folder entry is dropped and not written
    // again.
    EXPECT_EQ(order, (std::vector<std::string>{"Payload/", "Payload/Velmor.app/", "Payload/Velmor.app/Velmor",
                                               "Payload/Velmor.app/Info.plist", "iTunesMetadata.plist",
                                               setup + "quarn.z64", setup + "season.json", setup + "rules.json",
                                               setup + "season2026.qzpak", setup + "builder_done"}));
    for (const char* name :
         {"Payload/", "Payload/Velmor.app/Velmor", "Payload/Velmor.app/Info.plist", "iTunesMetadata.plist"}) {
        const ZipEntry& before = kit_entries.at(name);
        const ZipEntry& after = entries.at(name);
        EXPECT_EQ(after.method, before.method) << name;
        EXPECT_EQ(after.compressed_size, before.compressed_size) << name;
        EXPECT_EQ(after.crc, before.crc) << name;
        EXPECT_EQ(after.raw, before.raw) << name;
        EXPECT_EQ(after.attributes, before.attributes) << name;
    }
    EXPECT_EQ(entries.at("Payload/Velmor.app/Info.plist").method, ZIP_CM_DEFLATE);
    // The content must be this computer's 4096 bytes and not the kit's "old rom". The ROM and the
    // pack are stored as they are, while the JSON files are deflated.
    EXPECT_EQ(entries.at(setup + "quarn.z64").data, std::string(4096, 'R'));
    EXPECT_EQ(entries.at(setup + "quarn.z64").method, ZIP_CM_STORE);
    EXPECT_EQ(entries.at(setup + "season2026.qzpak").method, ZIP_CM_STORE);
    EXPECT_EQ(entries.at(setup + "season.json").method, ZIP_CM_DEFLATE);
    EXPECT_EQ(entries.at(setup + "rules.json").data, R"({"rules": 1})");
    // Only the ends of the marker are fixed here: "1 ", something more, then a newline. The
    // Android folder's marker is just "1\n".
    EXPECT_EQ(entries.at(setup + "builder_done").data.substr(0, 2), "1 ");
    EXPECT_EQ(entries.at(setup + "builder_done").data.back(), '\n');
}

// The old app stays in place whenever the new one cannot be finished.
TEST_F(PhonePackage, AnIphoneAppThatCannotBeMadeLeavesTheOldOneAndNoPartFile) {
    const fs::path saved = exports / "Velmor for iPhone";
    devices_test::write_text(saved / "Velmor.ipa", "the last app");
    struct FailCase {
        const char* what;
        std::function<void()> arrange;
    };
    // Both cases give the user the same sentence, so the label is what tells them apart in a
    // failure report. An empty setup file stops the iPhone app, though the Android save copies one
    // without complaint.
    const std::vector<FailCase> cases = {
        {"an empty setup file", [&] { devices_test::write_text(data_folder / "rules.json", ""); }},
        {"no app folder in the kit",
         [&] {
             write_kit(kit("ios/Velmor.ipa"), {{"Payload/readme.txt", "x", ZIP_CM_STORE, 0100644}});
         }},
    };
    for (const FailCase& test : cases) {
        test.arrange();
        quarn::save_iphone_ipa();
        EXPECT_EQ(finished_state(), quarn::send_failed) << test.what;
        EXPECT_EQ(quarn::device_send_message(), "Couldn't make the iPhone app with your ROM inside") << test.what;
        // The earlier app must come through byte for byte, which would fail if the new one were
        // written straight over it.
        EXPECT_EQ(devices_test::read_text(saved / "Velmor.ipa"), "the last app") << test.what;
        EXPECT_FALSE(any_part_file(saved)) << test.what;
    }
}

TEST_F(PhonePackage, WithoutAStoredRomOrInstalledPackTheAppsAreMadeWithout) {
    fs::remove(data_folder / "quarn2000.n64.us.1.1.z64");
    // An empty path stands for no installed pack.
    season_pack.clear();
    testing::internal::CaptureStderr();
    quarn::save_iphone_ipa();
    EXPECT_EQ(finished_state(), quarn::send_finished);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("(no ROM stored)\n"), std::string::npos);
    const auto entries = read_zip(exports / "Velmor for iPhone" / "Velmor.ipa");
    // The kit carries a ROM of its own, so a count of 0 also shows that the kit's setup files are
    // dropped when there is nothing to put in their place.
    EXPECT_EQ(entries.count("Payload/Velmor.app/setup/quarn.z64"), 0u);
    EXPECT_EQ(entries.count("Payload/Velmor.app/setup/season2026.qzpak"), 0u);

    quarn::save_android_apk();
    EXPECT_EQ(finished_state(), quarn::send_finished);
    EXPECT_FALSE(fs::exists(exports / "Velmor for Android" / "Copy to the device" / "quarn.z64"));
}

// An earlier "Copy to the device" is emptied; an empty setup file is
// copied like any other.
TEST_F(PhonePackage, TheAndroidAppIsSavedWithItsCopyFolderAndReadMe) {
    const fs::path saved = exports / "Velmor for Android";
    devices_test::write_text(saved / "Copy to the device" / "old.qzpak", "stale");
    devices_test::write_text(data_folder / "rules.json", "");
    quarn::save_android_apk();
    ASSERT_EQ(finished_state(), quarn::send_finished) << quarn::device_send_message();
    EXPECT_EQ(quarn::device_send_message(), "The Android app is in Downloads → Velmor for Android");
    EXPECT_EQ(quarn::device_send_folder(), saved);
    EXPECT_EQ(devices_test::read_text(saved / "Velmor.apk"), "apk bytes");
    // The whole folder is listed, not just looked up by name, so the stale old.qzpak would show.
    // Directory order is unspecified, hence the sort before comparing.
    std::vector<std::string> copied;
    for (const auto& entry : fs::directory_iterator(saved / "Copy to the device")) {
        copied.push_back(devices_test::utf8(entry.path().filename()));
    }
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied,
              (std::vector<std::string>{"builder_done", "quarn.z64", "rules.json", "season.json", "season2026.qzpak"}));
    EXPECT_EQ(devices_test::read_as_text(saved / "Copy to the device" / "builder_done"), "1\n");
    EXPECT_EQ(devices_test::read_text(saved / "Copy to the device" / "quarn.z64"), std::string(4096, 'R'));
    const std::string readme = devices_test::read_as_text(saved / "README.txt");
    EXPECT_EQ(readme.rfind("Velmor for Android\n=====================\n\n", 0), 0u);
    EXPECT_NE(readme.find("     Android/data/app.velmor.quarn/files\n"), std::string::npos);
    // Unlike the iPhone save, this one does not reveal a file.
    EXPECT_TRUE(revealed.empty());
}

TEST_F(PhonePackage, NoPlaceToSaveGivesItsSentence) {
    // An ordinary file used as the base: no folder can be made beneath it, which gives the second
    // message.
    devices_test::write_text(folder.path() / "a file", "");
    struct PlaceCase {
        const char* base;
        const char* message;
    };
    // The cases hold bare pointers, so this string has to outlive them.
    const std::string file_base = devices_test::utf8(folder.path() / "a file");
    const PlaceCase cases[] = {
        {"", "Couldn't find your Downloads folder"},
        {file_base.c_str(), "Couldn't make a folder in Downloads"},
    };
    for (const PlaceCase& test : cases) {
        const ScopedEnvironment base("QUARN_EXPORT_DIR", test.base);
        // Both saves must give the same sentence for the same bad place.
        for (void (*save)() : {quarn::save_iphone_ipa, quarn::save_android_apk}) {
            save();
            EXPECT_EQ(finished_state(), quarn::send_failed) << test.base;
            EXPECT_EQ(quarn::device_send_message(), test.message) << test.base;
        }
    }
}

TEST_F(PhonePackage, MissingKitsAreNamed) {
    // Both kits go with this folder, and each save then names its own phone.
    fs::remove_all(program_folder / "devices");
    quarn::save_iphone_ipa();
    EXPECT_EQ(finished_state(), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_message(), "This build has no iPhone app");
    quarn::save_android_apk();
    EXPECT_EQ(finished_state(), quarn::send_failed);
    EXPECT_EQ(quarn::device_send_message(), "This build has no Android app");
}

} // namespace
