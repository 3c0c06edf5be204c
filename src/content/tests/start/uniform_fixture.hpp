// Console RAM at team select for the uniform tests: the store built with
// its franchises, the team table written, every game file in the game's
// table, both sides reset, and no pack active. Arizona and Dallas are the
// teams the tests dress.
#pragma once

#include "../overlay/neighbours.hpp"
#include "picker_answers.hpp"
#include "start_support.hpp"

#include <content/overlay_hooks.hpp>
#include <content/uniform_picker.hpp>
#include <content/uniform_sets.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

namespace content_test {

class UniformRam : public testing::Test {
protected:
    void SetUp() override {
        build_store_with_franchises();
        neighbours().use_pack("");
        set_unpicked(quarn::unpicked_2026);
        set_uniform_picker(true);
        picker_answers().reset();
        picker_answers().rdram = ram.rdram();
        put_ram_file_count(ram, 4096);
        quarn_e32_on_ovl_b(ram.rdram());
        quarn_uniform_reset(0);
        quarn_uniform_reset(1);
        ari = slot_of_team(team_index("ARI"));
        dal = slot_of_team(team_index("DAL"));
        ASSERT_GE(ari, 0);
        ASSERT_GE(dal, 0);
    }

    void TearDown() override {
        quarn_uniform_reset(0);
        quarn_uniform_reset(1);
        neighbours().use_pack("");
        set_unpicked(quarn::unpicked_2026);
    }

    velmor_test::ConsoleRam ram;
    int ari = -1;
    int dal = -1;
};

} // namespace content_test
