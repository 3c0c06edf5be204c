/*
 * Holds one shared set of fakes and resets it in place, so references to it stay valid.
 */
#include "pak_records_fakes.hpp"

#include <new>

namespace pak_records_test {

PakRecordFakes& records() {
    static PakRecordFakes instance;
    return instance;
}

void reset_records() {
    PakRecordFakes& instance = records();
    instance.~PakRecordFakes();
    new (&instance) PakRecordFakes();
}

} // namespace pak_records_test
