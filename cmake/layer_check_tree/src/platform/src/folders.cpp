#include <libdideve/console.hpp>
