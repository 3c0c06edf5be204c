#include "renderer/frame.hpp"
