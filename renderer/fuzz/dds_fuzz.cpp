// Fuzz target for the DDS reader, with the libFuzzer entry point. The input
// is a DDS file: its upload is planned and, when the plan is accepted, the
// upload buffer is filled from it. Every byte read must lie in the input and
// every byte written in the buffer of the planned size; the sanitizers catch
// any access that does not.
#include <lantern/textures/lantern_dds_upload.hpp>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Larger plans are checked but not filled, to keep runs fast.
constexpr uint64_t maxFilledBuffer = 1 << 24;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // A copy, so that a read past the input meets the end of its own
    // allocation.
    const std::vector<uint8_t> bytes(data, data + size);
    const std::optional<Lantern::DDSUpload> upload = Lantern::planDDSUpload(bytes.data(), bytes.size());
    if (!upload || upload->bufferSize > maxFilledBuffer) {
        return 0;
    }
    for (const Lantern::DDSLevel& level : upload->levels) {
        if (level.start + level.rowPitch * level.rows > upload->bufferSize ||
            level.sourceOffset + level.rowBytes * level.sourceRows > bytes.size() || level.rowBytes > level.rowPitch) {
            std::abort();
        }
    }
    std::vector<uint8_t> buffer(upload->bufferSize);
    Lantern::fillDDSUpload(*upload, bytes.data(), buffer.data());
    return 0;
}
