// Fuzz target for the Controller Pak image reader, with the libFuzzer entry
// point. The input is the start of an image (up to 32768 bytes, the rest
// zero); its first two bytes also name the block that a guarded write
// covers. Every function of the reader runs over it; each page, offset and
// stub it reports must lie inside the image, and the sanitizers catch any
// read out of bounds.
#include <saves/pak_image.hpp>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quarn::pakimg;
    std::vector<uint8_t> image(image_size, 0);
    std::copy_n(data, std::min(size, image_size), image.begin());
    const std::vector<uint8_t> before = image;

    for (const Note& note : notes(image.data())) {
        require(!note.pages.empty() && note.pages.size() <= 123);
        for (const int offset : note.pages)
            require(offset >= 5 * 256 && offset + 256 <= static_cast<int>(image_size));
    }
    const std::vector<Stub> found = stubs(image.data());
    for (const Stub& stub : found) {
        require(stub.slot >= 0 && stub.slot < 4);
        for (const uint32_t offset : stub.offsets)
            require(offset < image_size);
    }
    const uint32_t block = size >= 2 ? static_cast<uint32_t>(data[0] << 8 | data[1]) % 1100 : 0;
    std::vector<uint8_t> bytes(32, 0xA5);
    const size_t kept = guard_block(image.data(), block, bytes.data(), -1, {}).size();
    require(kept <= found.size());
    require(!describe_plain(image.data()).empty());
    require(released_by(image.data(), image.data()).empty());
    require(image == before);
    return 0;
}
