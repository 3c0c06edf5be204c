#include <velmor_test/mips_elf.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velmor_test {

namespace {

constexpr uint32_t section_type_symbols = 2;
constexpr uint32_t section_type_relocations_with_addends = 4;
constexpr uint32_t section_type_relocations = 9;

class Bytes {
public:
    explicit Bytes(std::vector<uint8_t> data) : data_(std::move(data)) {}

    uint32_t word(std::size_t offset) const {
        check(offset, 4);
        return static_cast<uint32_t>(data_[offset]) << 24 | static_cast<uint32_t>(data_[offset + 1]) << 16 |
               static_cast<uint32_t>(data_[offset + 2]) << 8 | data_[offset + 3];
    }
    uint16_t half(std::size_t offset) const {
        check(offset, 2);
        return static_cast<uint16_t>(data_[offset] << 8 | data_[offset + 1]);
    }
    uint8_t byte(std::size_t offset) const {
        check(offset, 1);
        return data_[offset];
    }
    std::vector<uint8_t> range(std::size_t offset, std::size_t size) const {
        check(offset, size);
        return {data_.begin() + static_cast<std::ptrdiff_t>(offset),
                data_.begin() + static_cast<std::ptrdiff_t>(offset + size)};
    }
    std::string string_at(std::size_t offset) const {
        check(offset, 1);
        const auto start = data_.begin() + static_cast<std::ptrdiff_t>(offset);
        return {start, std::find(start, data_.end(), 0)};
    }

private:
    void check(std::size_t offset, std::size_t size) const {
        if (offset > data_.size() || size > data_.size() - offset) {
            throw std::runtime_error("ELF file is truncated");
        }
    }
    std::vector<uint8_t> data_;
};

struct RawSection {
    uint32_t name, type, flags, address, offset, size, link, info, entry_size;
};

} // namespace

MipsElf::MipsElf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    const Bytes file(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    // 32-bit, big-endian, MIPS.
    if (file.word(0) != 0x7F454C46 || file.byte(4) != 1 || file.byte(5) != 2 || file.half(18) != 8) {
        throw std::runtime_error(path.string() + " is not a big-endian 32-bit MIPS ELF file");
    }
    const uint32_t header_offset = file.word(32);
    const uint16_t header_size = file.half(46);
    const uint16_t count = file.half(48);
    const uint16_t names_index = file.half(50);

    std::vector<RawSection> raw(count);
    for (uint16_t i = 0; i < count; i++) {
        const std::size_t at = header_offset + static_cast<std::size_t>(i) * header_size;
        raw[i] = {file.word(at),      file.word(at + 4),  file.word(at + 8),  file.word(at + 12), file.word(at + 16),
                  file.word(at + 20), file.word(at + 24), file.word(at + 28), file.word(at + 36)};
    }
    const uint32_t names_offset = names_index < count ? raw[names_index].offset : 0;
    sections_.resize(count);
    for (uint16_t i = 0; i < count; i++) {
        ElfSection& section = sections_[i];
        section.name = file.string_at(names_offset + raw[i].name);
        section.type = raw[i].type;
        section.flags = raw[i].flags;
        section.address = raw[i].address;
        section.size = raw[i].size;
        if (section.has_bits() && raw[i].type != 0) {
            section.bytes = file.range(raw[i].offset, raw[i].size);
        }
    }
    for (uint16_t i = 0; i < count; i++) {
        const RawSection& section = raw[i];
        if (section.type == section_type_symbols) {
            const uint32_t strings = raw.at(section.link).offset;
            for (uint32_t at = section.offset; at < section.offset + section.size; at += section.entry_size) {
                symbols_.push_back({file.string_at(strings + file.word(at)), file.word(at + 4), file.word(at + 8),
                                    static_cast<uint8_t>(file.byte(at + 12) & 15), file.half(at + 14)});
            }
        }
        if (section.type == section_type_relocations || section.type == section_type_relocations_with_addends) {
            auto& relocations = sections_.at(section.info).relocations;
            for (uint32_t at = section.offset; at < section.offset + section.size; at += section.entry_size) {
                const uint32_t info = file.word(at + 4);
                relocations.push_back({file.word(at), static_cast<uint8_t>(info), info >> 8});
            }
        }
    }
}

const ElfSection* MipsElf::section(std::string_view name) const {
    const auto found =
        std::find_if(sections_.begin(), sections_.end(), [&](const ElfSection& s) { return s.name == name; });
    return found == sections_.end() ? nullptr : &*found;
}

std::optional<ElfSymbol> MipsElf::symbol(std::string_view name) const {
    const auto found =
        std::find_if(symbols_.begin(), symbols_.end(), [&](const ElfSymbol& s) { return s.name == name; });
    if (found == symbols_.end()) {
        return std::nullopt;
    }
    return *found;
}

std::vector<ElfSymbol> MipsElf::functions_in(std::size_t section_index) const {
    std::vector<ElfSymbol> functions;
    for (const ElfSymbol& symbol : symbols_) {
        if (symbol.is_function() && symbol.section == section_index) {
            functions.push_back(symbol);
        }
    }
    std::sort(functions.begin(), functions.end(),
              [](const ElfSymbol& a, const ElfSymbol& b) { return a.value < b.value; });
    return functions;
}

} // namespace velmor_test
