/*
 * Checks the application object from the outside: setup ties the interpreter, the state and the
 * texture cache together, and lists written into console memory change RDP state and raise
 * interrupts. The fixture lends the application its own RAM, interrupt word and callback, so the
 * tests read results straight from those. The list test has to call setup and bind a command table
 * before it processes anything. The directory test stands apart and works in a temporary folder.
 */
#include <lantern/application/lantern_application.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>
#include <lantern/rdp/lantern_rdp.hpp>
#include <lantern/textures/lantern_texture_cache.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include <unistd.h>

using namespace Lantern;

namespace {

constexpr size_t ramSize = 8 * 1024 * 1024;
std::atomic<int> interruptChecks = 0;

void countInterruptChecks() { interruptChecks++; }

void endList(State* state, DisplayList** dl) { *dl = state->popReturnAddress(); }

class ApplicationTest : public ::testing::Test {
protected:
    ApplicationTest() {
        Application::Core core;
        core.RDRAM = ram.rdram();
        core.RDRAMSize = ramSize;
        core.MI_INTR_REG = &miInterrupts;
        core.checkInterrupts = &countInterruptChecks;
        ApplicationConfiguration config;
        config.appId = "lantern";
        app = std::make_unique<Application>(core, config);
        // Cleared after construction, so a check made by the constructor would not enter a test's
        // count.
        interruptChecks = 0;
    }

    void write(uint32_t physical, uint32_t w0, uint32_t w1) {
        ram.write_word(0x80000000u | physical, w0);
        ram.write_word(0x80000000u | (physical + 4), w1);
    }

    velmor_test::ConsoleRam ram{ramSize};
    uint32_t miInterrupts = 0;
    // Declared last and so destroyed first, while the RAM and interrupt word it points into still
    // exist.
    std::unique_ptr<Application> app;
};

} // namespace

TEST_F(ApplicationTest, SetupBindsTheInterpreterAndTheState) {
    EXPECT_GE(app->threadsAvailable, 1u);
    EXPECT_FALSE(app->inspectorOpened);
    ASSERT_EQ(app->setup(0), Application::SetupResult::Success);
    ASSERT_NE(app->state, nullptr);
    EXPECT_EQ(app->interpreter->state, app->state.get());
    EXPECT_EQ(app->state->ext.interpreter, app->interpreter.get());
    EXPECT_EQ(app->state->ext.userConfig, &app->userConfig);
    EXPECT_EQ(app->state->rdp->gbi->ucode, GBIUCode::RDP);
    EXPECT_FALSE(app->usesWindowMessageFilter());
    // The answer follows the live setting, with no second setup.
    app->userConfig.developerMode = true;
    EXPECT_TRUE(app->usesWindowMessageFilter());

    // The state uploads into the texture cache, whose replacements the
    // developer key switches off and on.
    ASSERT_NE(app->textureCache, nullptr);
    EXPECT_EQ(app->state->ext.textureCache, app->textureCache.get());
    for (const bool enabled : {false, true}) {
        app->processDeveloperShortcut(Application::DeveloperShortcut::Replacements);
        std::lock_guard lock(app->textureCache->textureMapMutex);
        EXPECT_EQ(app->textureCache->textureMap.replacementMapEnabled, enabled);
    }
}

TEST_F(ApplicationTest, DisplayListTasksRaiseTheSignalProcessorInterrupt) {
    ASSERT_EQ(app->setup(0), Application::SetupResult::Success);
    // The interpreter keeps a pointer to this local table, so it has to outlive both processing
    // calls.
    GBI table;
    GBI_RDP::setup(&table, true);
    table.functions[0xDF] = &endList;
    app->interpreter->currentGBI = &table;

    write(0x1000, 0xFB000000u, 0x00FF00FFu); // environment colour
    write(0x1008, 0xE9000000u, 0);           // full sync
    write(0x1010, 0xDF000000u, 0);
    app->processDisplayLists(ram.rdram(), 0x1000, 0, true);
    // The colour bytes are scaled by 255, red first: 00 FF 00 FF becomes 0, 1, 0, 1.
    EXPECT_EQ(app->state->rdp->envColorStack[0], (hlslpp::float4{0, 1, 0, 1}));
    // 0x21 joins the signal processor's bit 0x01, for the finished task, and the display
    // processor's bit 0x20, for the full sync.
    EXPECT_EQ(miInterrupts, 0x21u);
    EXPECT_EQ(interruptChecks, 2);

    // A raw RDP list raises no interrupt of its own.
    miInterrupts = 0;
    write(0x2000, 0x37000000u, 0xCAFEF00Du); // fill colour
    // A raw list has no end command; the end address 0x2008 bounds it to one 8-byte command.
    app->processDisplayLists(ram.rdram(), 0x2000, 0x2008, false);
    EXPECT_EQ(app->state->rdp->fillColorStack[0], 0xCAFEF00Du);
    EXPECT_EQ(miInterrupts, 0u);
}

TEST(ApplicationDirectories, CreatedOnDemandWithoutThrowing) {
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path root =
        std::filesystem::path(testing::TempDir()) / ("lantern-directories-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    EXPECT_TRUE(Application::checkDirectoryCreated(root / "data" / "lantern"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "data" / "lantern"));
    EXPECT_TRUE(Application::checkDirectoryCreated(root / "data" / "lantern"));
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // next call needs a directory.
    std::ofstream(root / "file") << "x";
    EXPECT_FALSE(Application::checkDirectoryCreated(root / "file" / "below"));
    std::filesystem::remove_all(root);
}
