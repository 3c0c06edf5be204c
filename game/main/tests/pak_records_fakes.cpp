#include "pak_records_fakes.hpp"

#include <main_segment/pak_flow_neighbours.hpp>

#include <bit>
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

using pak_records_test::records;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
std::string number(uint64_t value) { return std::to_string(arg(value)); }
std::string float_number(uint64_t value) {
    return std::to_string(static_cast<int32_t>(std::bit_cast<float>(arg(value))));
}

} // namespace

extern "C" {
void ovl_b_func_802F7E70(uint8_t*, dideve_context* ctx) {
    records().calls.push_back("choose " + number(ctx->r4) + " " + float_number(ctx->r5) + " " +
                              float_number(ctx->r6) + " " + float_number(ctx->r7));
    ctx->r2 = records().chosen_port[arg(ctx->r4) & 3];
}
void ovl_b_func_802F6840(uint8_t*, dideve_context* ctx) {
    records().calls.push_back("slot screen " + number(ctx->r4) + " " + number(ctx->r5) + " " + number(ctx->r6));
}
}
