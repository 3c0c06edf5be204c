// Planted: a store reaching the product UI above it.
#include "../../ui/include/ui/notices.hpp"
