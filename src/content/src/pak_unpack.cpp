/*
 * Unpacks a Season pak held in memory into a folder and decides whether it is complete and usable.
 * Each entry's name, kind and size are checked before its bytes are written, and its hash is kept
 * under its name. Only then is the manifest read back from the folder and its file list compared
 * with those hashes, and last the roster pack is looked at. The first problem ends the work with
 * an error text, and files written up to then stay in the folder.
 */
#include "pak_unpack.hpp"

#include "build_number.hpp"
#include "json_fields.hpp"
#include "pak_files.hpp"

#include <sync/quarnsha.hpp>

#include <nlohmann/json.hpp>

#include <zip.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// One file, and all of them together, may unpack to at most this much. The
// count is of the bytes that actually come out of the archive: the sizes it
// declares are the sender's word.
constexpr uint64_t unpack_limit = 128u * 1024u * 1024u;
constexpr zip_int64_t most_entries = 8000;

// Plain constants: a download thread may still unpack while the process
// ends.
constexpr std::array<std::string_view, 2> top_files{"pak.json", "LICENSE-CONTENT.txt"};
constexpr std::array<std::string_view, 7> top_folders{"packs",     "rosters", "uniforms", "art",
                                                      "announcer", "houston", "probowl"};

// Names must match exactly, upper and lower case included.
template <size_t count> bool one_of(const std::array<std::string_view, count>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Discarding closes the archive without writing anything back, which suits one opened only for
// reading.
struct Discard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, Discard>;

// A zip reader over bytes in memory; empty when they aren't an archive.
Archive open_archive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells the library not to free the buffer. It reads from the caller's bytes without
    // copying them, so they must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    // A successful open takes over the source, but a failed one leaves it with the caller. Freeing
    // it in the first case would release it twice, and not freeing it in the second would leak it.
    if (source != nullptr && archive == nullptr)
        zip_source_free(source);
    zip_error_fini(&error);
    return Archive(archive);
}

// A link would be written as a plain file holding its target, but a pack has
// no business carrying one.
bool is_link(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    // Unix systems keep the file mode in the upper 16 bits of the attributes. A link with mode
    // 0120777 gives 0120000 under the mask, a plain file with mode 0100644 gives 0100000.
    constexpr zip_uint32_t type_mask = 0170000;
    constexpr zip_uint32_t link_type = 0120000;
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & type_mask) == link_type;
}

enum class EntryRead { read, too_big, damaged };

// Reads the entry to its very end, so that the archive compares its checksum
// and an entry longer than it claims shows, and stops as soon as more than
// `allowance` bytes come out.
EntryRead read_entry(zip_t* archive, zip_uint64_t index, uint64_t allowance, std::string& bytes) {
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr)
        return EntryRead::damaged;
    std::string chunk(64 * 1024, '\0');
    for (;;) {
        const zip_int64_t count = zip_fread(file, chunk.data(), chunk.size());
        if (count < 0) {
            zip_fclose(file);
            return EntryRead::damaged;
        }
        if (count == 0)
            break;
        // `bytes` never grows past the allowance, so the subtraction can't wrap. With 100000
        // allowed, a first chunk of 65536 leaves 34464, and a second of 40000 is refused before it
        // is appended.
        if (static_cast<uint64_t>(count) > allowance - bytes.size()) {
            zip_fclose(file);
            return EntryRead::too_big;
        }
        bytes.append(chunk.data(), static_cast<size_t>(count));
    }
    // An error that shows only on closing counts as damage too.
    return zip_fclose(file) == 0 ? EntryRead::read : EntryRead::damaged;
}

// Makes the parent folders itself, because extract skips the archive's folder entries. A folder
// that can't be made shows up as a file that can't be opened.
bool write_bytes(const fs::path& path, const std::string& bytes) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out a full disk while the stream's state can still be returned; the
    // destructor would swallow the error.
    file.flush();
    return static_cast<bool>(file);
}

std::string too_big_text() { return "it unpacks to more than " + std::to_string(unpack_limit >> 20) + " MB"; }

// Extracts every entry into `folder`, recording each file's hash by name.
bool extract(zip_t* archive, const fs::path& folder, std::map<std::string, std::string>& hashes, std::string& error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // A negative count is refused along with an empty archive, before it is used as an index
    // range.
    if (count < 1 || count > most_entries) {
        error = "it has " + std::to_string(count) + " entries";
        return false;
    }
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The raw flag asks for the name as the archive stores it, without conversion to another
        // encoding.
        if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
            error = "an entry can't be read";
            return false;
        }
        const std::string name = stat.name;
        if (!name.empty() && name.back() == '/') {
            std::string inside = name;
            while (!inside.empty() && inside.back() == '/')
                inside.pop_back();
            // safe_name looks for a top folder only in names with a slash, so a made-up file
            // stands in: "art/" is tested as "art/x" and passes, "docs/" as "docs/x" and fails,
            // "/" as "/x" and fails.
            if (!safe_name(inside + "/x")) {
                error = "it has a folder outside the pak's (" + name + ")";
                return false;
            }
            continue;
        }
        if (!safe_name(name) || is_link(archive, index)) {
            error = "it has a file outside the pak's folders (" + name + ")";
            return false;
        }
        // `total` can't exceed the limit, so this doesn't wrap: after 100 MB, 28 MB are left for
        // the next entry.
        const uint64_t allowance = unpack_limit - total;
        // A declared size only saves the work of unpacking; read_entry still counts what really
        // comes out.
        if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > allowance) {
            error = too_big_text();
            return false;
        }
        std::string bytes;
        const EntryRead read = read_entry(archive, index, allowance, bytes);
        if (read == EntryRead::too_big) {
            error = too_big_text();
            return false;
        }
        if (read == EntryRead::damaged) {
            error = "the file " + name + " is damaged";
            return false;
        }
        total += bytes.size();
        // A repeated name replaces both the hash and the file on disk, so the two stay in step.
        hashes[name] = quarnsha::sha256_hex(bytes.data(), bytes.size());
        if (!write_bytes(folder / name, bytes)) {
            error = "the disk is full (or can't be written)";
            return false;
        }
    }
    return true;
}

// The unpacked files against the manifest's list: every file listed with its
// exact hash, and every listed file present.
bool matches_list(const nlohmann::json& files, const std::map<std::string, std::string>& hashes, std::string& error) {
    for (const auto& [name, hash] : hashes) {
        // The manifest can't hold its own hash, so it is left out in both directions.
        if (name == "pak.json")
            continue;
        const auto listed = files.find(name);
        if (listed == files.end()) {
            error = "it has a file pak.json doesn't list (" + name + ")";
            return false;
        }
        if (!listed->is_string() || listed->get<std::string>() != hash) {
            error = "the file " + name + " isn't the one pak.json lists";
            return false;
        }
    }
    // The first loop finds extra or changed files, and only this one finds listed files that never
    // arrived.
    for (const auto& [name, hash] : files.items()) {
        if (name != "pak.json" && hashes.count(name) == 0) {
            error = "the file " + name + " is missing";
            return false;
        }
    }
    return true;
}

} // namespace

// Accepts relative paths that stay below a known top folder, and the few known files beside them.
// "packs/quarn2026/pack.json" passes; "packs/../x", "packs//x" and "notes.txt" don't.
bool safe_name(std::string_view name) {
    if (name.empty() || name.front() == '/')
        return false;
    // Windows reads a backslash as a separator and a colon as part of a drive name, so neither may
    // appear on any platform.
    if (name.find_first_of("\\:") != std::string_view::npos || name.starts_with("__MACOSX"))
        return false;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string_view part = name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            break;
        if (part.empty())
            return false;
        start = slash + 1;
    }
    const size_t first_slash = name.find('/');
    // Without a slash only the top files count, so a plain file called "packs" is refused.
    if (first_slash == std::string_view::npos)
        return one_of(top_files, name);
    return one_of(top_folders, name.substr(0, first_slash));
}

// Wrong JSON types in the manifest raise errors here; the install turns them
// into its error text.
bool unpack(std::string_view bytes, const fs::path& folder, std::string& error) {
    const Archive archive = open_archive(bytes);
    if (!archive) {
        error = "it isn't a zip";
        return false;
    }
    std::map<std::string, std::string> hashes;
    if (!extract(archive.get(), folder, hashes, error))
        return false;

    // A missing manifest and one that isn't valid JSON end in the same message.
    const nlohmann::json manifest = json_fields::parse_or_null(read_file(folder / "pak.json"));
    if (!manifest.is_object()) {
        error = "it has no pak.json";
        return false;
    }
    if (manifest.value("format", std::string()) != "quarn-pak/1" ||
        manifest.value("id", std::string()) != "season2026") {
        error = "it isn't the 2026 Season pak";
        return false;
    }
    // A pak without "min_build" counts as 0.
    const int64_t min_build = json_fields::strict_integer(manifest, "min_build", 0);
    if (min_build > this_build) {
        error = "it needs a newer Velmor (build " + std::to_string(min_build) + ")";
        return false;
    }
    const auto files = manifest.find("files");
    if (files == manifest.end() || !files->is_object()) {
        error = "its pak.json has no file list";
        return false;
    }
    if (!matches_list(*files, hashes, error))
        return false;

    // The file list proves only that files arrived as listed, not that this one is among them.
    // Only its format and id are checked here.
    const nlohmann::json roster_pack =
        json_fields::parse_or_null(read_file(folder / "packs" / "quarn2026" / "pack.json"));
    if (json_fields::text(roster_pack, "format") != "quarn-pack/2" ||
        json_fields::text(roster_pack, "id") != "quarn2026") {
        error = "its roster pack can't be read";
        return false;
    }
    return true;
}

} // namespace quarn
