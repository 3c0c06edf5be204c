#pragma once
#include <resumable/frames.hpp>
