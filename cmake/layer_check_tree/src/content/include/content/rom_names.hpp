#pragma once
#include <saves/rescue.hpp>
