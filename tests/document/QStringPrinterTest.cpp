// Failures print QStrings as text in every Qt test, with no include to remember.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

namespace tessaline::testing {
namespace {

TEST(QStringPrinter, PrintsTheTextAlsoInsideListsAndOptionals) {
    EXPECT_EQ(::testing::PrintToString(QString("Entry 5")), "\"Entry 5\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{"a", "b c"}), "{ \"a\", \"b c\" }");
    EXPECT_EQ(::testing::PrintToString(std::optional<QString>("x")), "(\"x\")");
}

} // namespace
} // namespace tessaline::testing
