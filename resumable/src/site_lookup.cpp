#include <resumable/site_keys.hpp>
#include <resumable/site_stack.hpp>

extern "C" uint32_t quarn_ss_site(uint32_t function_vram, uint32_t call_vram) {
    // Numbers nobody uses leave empty rows between the sites; an all-zero
    // pair must not find one of them.
    if (function_vram == 0)
        return 0;
    for (uint32_t row = 1; row <= ss_site_count; ++row) {
        if (ss_site_vrams[row][0] == function_vram && ss_site_vrams[row][1] == call_vram)
            return row;
    }
    return 0;
}

namespace resumable {

uint32_t site_number_of(dideve_func_t* function, const char* label) {
    const uint32_t key = site_name_key(label);
    for (uint32_t row = 1; row <= ss_site_count; ++row) {
        if (ss_site_func[row] == function && ss_site_labels[row] == key)
            return row;
    }
    return 0;
}

} // namespace resumable
