#include "library_data.hpp"

#include <boot/console_library_names.hpp>

#include <divederirid/context.hpp>

namespace boot_test {

void plant_character_classes(uint8_t* rdram) {
    for (uint32_t c = 0; c < 256; ++c) {
        uint8_t classes = 0;
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            classes = 0x01;
        else if (c >= 'a' && c <= 'z')
            classes = 0x04;
        else if (c >= '0' && c <= '9')
            classes = 0x08;
        dideve::memory::byte(rdram, boot::character_classes + c) = classes;
    }
}

} // namespace boot_test
