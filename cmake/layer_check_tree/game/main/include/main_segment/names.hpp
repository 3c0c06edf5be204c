#pragma once
#include <boot/names.hpp>
