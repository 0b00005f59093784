// The window's parts find each other's controls by their designed names, once, as they are
// made. A control missing there is a fault of the program: it ends the program at once,
// naming the control, in every build type, rather than leaving a null pointer to be met
// later, at the first click that needs it.
#include "ui/MainWindow.h"
#include "ui/NamedChild.h"
#include "ui/WindowInterface.h"

#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace tessaline::uitest {
namespace {

class NamedControl : public ::testing::Test {
protected:
    // The child, a fresh process of the test's own, makes its window again from the start.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(NamedControl, IsFoundByItsDesignedName) {
    MainWindow window;
    auto* list = NamedChild<QListWidget>(window, "ListGraphics");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->objectName(), "ListGraphics");
    EXPECT_EQ(NamedChild<QLabel>(window, "lblIndex")->text(), "0/0");
}

TEST_F(NamedControl, MissingOrOfAnotherTypeEndsTheProgramNamingIt) {
    QWidget root;
    root.setObjectName("root");
    auto* label = new QLabel(&root);
    label->setObjectName("lblThere");
    EXPECT_DEATH(NamedChild<QLabel>(root, "lblAbsent"), "No control \"lblAbsent\" \\(QLabel\\)");
    EXPECT_DEATH(NamedChild<QListWidget>(root, "lblThere"),
                 "No control \"lblThere\" \\(QListWidget\\) in \"root\"");
}

// Each kind of control the interface looks up: a list, a label, a dialog, a menu item's
// widget stand-in, a page.
TEST_F(NamedControl, TheWindowsInterfaceEndsTheProgramWhenOneOfItsControlsIsRenamed) {
    for (const char* name :
         {"ListGraphics", "lblIndex", "dlgOpenFirmware", "ColorDialog", "tsGraphix"}) {
        SCOPED_TRACE(name);
        MainWindow window;
        QObject* control = window.findChild<QObject*>(name);
        ASSERT_NE(control, nullptr);
        control->setObjectName(QStringLiteral("renamed"));
        EXPECT_DEATH(WindowInterface again(window), std::string("No control \"") + name + "\"");
    }
}

} // namespace
} // namespace tessaline::uitest
