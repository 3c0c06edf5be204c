#include <cstdint>

// Until the season modes exist: no Advanced season runs.
extern "C" {
int32_t quarn_adv = 0;
}
