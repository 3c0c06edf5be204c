/*
 * Puts a reason, passed without its closing full stop, into one notice.
 */
#include "pack_notice.hpp"

#include <quarn/notices.hpp>

void quarn::post_pack_notice(const std::string& name, const std::string& reason) {
    post_notice("Content pack \"" + name + "\" wasn't loaded: " + reason + ". Playing without it.");
}
