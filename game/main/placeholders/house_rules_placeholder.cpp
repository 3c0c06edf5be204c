// Inert stand-in for the product's house rules until the rules settings
// land: no house rule is on, so no code flag word is set.
#include <main_segment/flow_screens.hpp>

extern "C" void quarn_house_rules(uint8_t*) {}
