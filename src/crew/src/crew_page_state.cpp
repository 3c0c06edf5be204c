/*
 * Defines the shared objects once; `pv` has no lock and relies on staying on one thread.
 */
#include "crew_page_state.hpp"

namespace quarn::crew {

Flow flow;
std::mutex flow_mutex;
Ui pv;
std::array<bool, 2> vs_pro{};
std::array<std::string, 2> vs_key;
dideveui::ContextId vs_ctx{};

} // namespace quarn::crew
