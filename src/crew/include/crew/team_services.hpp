// What the crews use of the teams and uniforms: the game's own player
// portrait, the all-star switch of the uniform picker and the uniform sets
// that all-star players wear.
#pragma once

#include <content/mixed_uniforms.hpp>
#include <content/portraits.hpp>
#include <content/uniform_picker.hpp>
#include <content/uniform_sets.hpp>
