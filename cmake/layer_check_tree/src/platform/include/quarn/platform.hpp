#pragma once
#include <libdideve/console.hpp>
