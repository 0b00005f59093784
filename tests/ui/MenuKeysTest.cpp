// Alt+T and Alt+H open the Tessaline and Help menus, whose captions carry no mnemonic.

#include "WindowFixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace tessaline::uitest {
namespace {

using MenuKeys = WindowTest;

TEST_F(MenuKeys, AltTAndAltHOpenTheTessalineAndHelpMenus) {
    loadSection(SectionBuilder().filled(0xE5, 4, 4, 5).palette(DistinctGreys()));
    const struct {
        Qt::Key key;
        QMenu* menu;
        const char* title;
    } cases[] = {
        {Qt::Key_T, menu("mnuScript"), "Tessaline"},
        {Qt::Key_H, menu("mnuHelp"), "Help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // An ampersand in the caption would show up in title(), so this equality also proves that
        // the key works without a mnemonic.
        EXPECT_EQ(c.menu->title(), c.title);
        QTest::keyClick(&window(), c.key, Qt::AltModifier);
        EXPECT_EQ(window().menuBar()->activeAction(), c.menu->menuAction());
        // The menu may appear only after some events have been handled, so the test waits up to a
        // second for it rather than checking once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.menu->isVisible(); }, 1000));
        // The menu is closed, and seen to be closed, before the next case: an open popup would
        // otherwise take the next key press in place of the window.
        c.menu->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !c.menu->isVisible(); }, 1000));
    }
}

} // namespace
} // namespace tessaline::uitest
