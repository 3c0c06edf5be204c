#pragma once
#include <quarn/platform.hpp>
