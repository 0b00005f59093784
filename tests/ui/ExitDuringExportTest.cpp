// Exit chosen while an export lets the window's events run: the export stops before its files
// replace anything, as a signal stops the tool's, and says nothing more to a closed window.
#include "ModalAnswer.h"
#include "WindowFixture.h"

#include <QAction>
#include <QDir>

namespace tessaline::uitest {
namespace {

using ExitDuringExport = WindowTest;

TEST_F(ExitDuringExport, WritesNothingAndLeavesNoTemporary) {
    loadSection(SectionBuilder()
                    .filled(1, 4, 1, 2)
                    .filled(2, 3, 2, 3)
                    .filled(3, 5, 1, 4)
                    .palette(DistinctGreys()));
    const QString pictures = folder.filePath(QStringLiteral("Tessaline/Ressource/Picture"));
    ModalAnswers none({});
    QTimer::singleShot(0, &window(), [this] { action("mnuExit")->trigger(); });
    window().mnuGFXExtractClick();

    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(none.seen().empty()) << none.seen()[0].text.toStdString();
    EXPECT_EQ(QDir(pictures).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral(".tessaline.lock")});
}

} // namespace
} // namespace tessaline::uitest
