// What the Cloud Sync pages' buttons do at the driver's next tick, and the
// driver's steps for the join pad's typed keys and a live pairing offer.
#pragma once

namespace quarn::sync_screens {

// Action codes 11 to 38; any other is ignored.
void carry_out_cloud(int code);
// Digits typed on a keyboard while the join pad is up.
void feed_typed_keys();
// The live Add a Device offer: claimed, counting down on its page, or
// withdrawn once the user left that page.
void watch_live_offer();

} // namespace quarn::sync_screens
