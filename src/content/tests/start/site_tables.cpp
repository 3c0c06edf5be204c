// The program's call-site tables name every game function, and these tests
// link no game: the credits hook's replay needs no row of them, its own
// site comes from the registry's header.
#include <resumable/site_stack.hpp>

extern "C" {
const uint32_t ss_site_vrams[1][3] = {};
dideve_func_t* const ss_site_func[1] = {nullptr};
const uint32_t ss_site_count = 0;
const uint64_t ss_build_tag = 0;
}
