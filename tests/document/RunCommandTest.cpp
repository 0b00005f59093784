/*
 * Passes commands that return or throw through RunCommand against a ScriptedInterface, and checks
 * both the result and the boxes shown: none for a command that returns, otherwise a single Error
 * box with the exception's text, or fixed words for std::bad_alloc.
 */
#include "document/RunCommand.h"

#include "document/ScriptedInterface.h"
#include "formats/Error.h"

#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace tessaline::testing {
namespace {

TEST(RunCommand, EveryFailureBecomesOneErrorBox) {
    const struct {
        const char* name;
        std::function<void()> command;
        bool succeeds;
        const char* box;
    } cases[] = {
        {"success", [] {}, true, nullptr},
        {"Error", [] { throw Error("data error"); }, false, "data error"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, false, "Out of memory"},
        {"other", [] { throw std::logic_error("odd"); }, false, "odd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInterface ui;
        EXPECT_EQ(RunCommand(ui, c.command), c.succeeds);
        // Comparing the whole vector catches a second box as well as a wrong text.
        if (c.box == nullptr)
            EXPECT_TRUE(ui.Boxes.empty());
        else
            EXPECT_EQ(ui.Boxes, (std::vector<Box>{{BoxKind::Error, c.box}}));
    }
}

} // namespace
} // namespace tessaline::testing
