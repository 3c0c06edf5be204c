// Words in console RAM of the post-match quiz, shared by the question's
// loading and the quiz screen.
#pragma once

#include <main_segment/names.hpp>
#include <main_segment/flow_names.hpp>

#include <cstdint>

namespace main_segment::quiz {} // namespace main_segment::quiz
