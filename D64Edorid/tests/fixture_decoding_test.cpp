// Every instruction word of the translator's fixtures decodes as the MIPS
// cross objdump reads it.
#include <velmor_test/decoder_check.hpp>

#include <gtest/gtest.h>

TEST(FixtureDecoding, EveryWordAgreesWithObjdump) {
    for (const char* fixture : {"analysis_patterns", "switch_tables", "mod_image", "table_operations"}) {
        const auto listing = velmor_test::read_objdump_listing(std::string(MIPS_FIXTURES "/") + fixture + ".objdump");
        for (const std::string& disagreement : velmor_test::decoder_disagreements(listing)) {
            ADD_FAILURE() << fixture << ": " << disagreement;
        }
    }
}
