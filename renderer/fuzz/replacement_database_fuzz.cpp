// Fuzz target for the texture-pack database, with the libFuzzer entry
// point. The input is a "lantern.json": it is read, resolved against a small
// pack held in memory in both auto-path schemes, written and read again.
// A document of the wrong shape must raise the JSON library's error and
// nothing else; a resolved path must name a file of the pack; writing a
// database read back must give the same document.
#include <lantern/textures/lantern_replacement_database.hpp>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

class MemoryIterator : public Lantern::FileSystemIteratorImplementation {
public:
    using Position = std::map<std::string, std::string>::const_iterator;
    explicit MemoryIterator(Position position_) : position(position_) {}
    const std::string& value() override { return position->first; }
    void increment() override { ++position; }
    bool compare(const FileSystemIteratorImplementation* other) const override {
        return static_cast<const MemoryIterator*>(other)->position == position;
    }

private:
    Position position;
};

class MemoryPack : public Lantern::FileSystem {
public:
    Iterator begin() const override { return Iterator(std::make_shared<MemoryIterator>(files.cbegin())); }
    Iterator end() const override { return Iterator(std::make_shared<MemoryIterator>(files.cend())); }
    bool load(const std::string& path, uint8_t* destination, size_t destinationSize) const override {
        const auto file = files.find(path);
        if (file == files.end() || destinationSize < file->second.size()) {
            return false;
        }
        std::copy(file->second.begin(), file->second.end(), destination);
        return true;
    }
    size_t getSize(const std::string& path) const override {
        const auto file = files.find(path);
        return file != files.end() ? file->second.size() : 0;
    }
    bool exists(const std::string& path) const override { return files.contains(path); }
    std::string makeCanonical(const std::string& path) const override { return exists(path) ? path : std::string(); }

    std::map<std::string, std::string> files = {
        {"a/b.dds", "1"},          {"a/b.png", "2"}, {"00ab.png", "3"},  {"ui/x.png", "4"},
        {"q#ff00#1_all.png", "5"}, {"TEX.DDS", "6"}, {"notes.txt", "7"},
    };
};

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void resolve(const Lantern::ReplacementDatabase& database, const MemoryPack& pack) {
    Lantern::ReplacementResolvedPathMap resolved;
    std::vector<uint64_t> missing;
    std::unordered_set<std::string> preload;
    database.resolvePaths(pack, 1, resolved, false, &missing, &preload);
    for (const auto& [hash, path] : resolved) {
        check(path.hash == hash && path.fileSystemIndex == 1 && pack.exists(path.relativePath));
    }
    for (const std::string& path : preload) {
        check(pack.exists(path));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using json = nlohmann::json;
    const json document = json::parse(data, data + size, nullptr, false, false);
    if (document.is_discarded()) {
        return 0;
    }
    Lantern::ReplacementDatabase database;
    try {
        document.get_to(database);
    } catch (const json::exception&) {
        return 0;
    }
    const MemoryPack pack;
    resolve(database, pack);
    database.configuration.autoPath = Lantern::ReplacementAutoPath(1 - uint32_t(database.configuration.autoPath));
    resolve(database, pack);

    const json written = database;
    const Lantern::ReplacementDatabase again = written.get<Lantern::ReplacementDatabase>();
    check(json(again) == written);
    return 0;
}
