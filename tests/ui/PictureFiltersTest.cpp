// The picture dialog offers, after its designed entries, every format the picture reader
// takes, PNG first.

#include "WindowFixture.h"
#include "ui/OpenDialogs.h"

#include <QFileDialog>
#include <QImageReader>
#include <QRegularExpression>

namespace tessaline::uitest {
namespace {

using PictureFilters = WindowTest;

TEST_F(PictureFilters, EveryReadableFormatFollowsTheDesignedEntriesPngFirst) {
    const QStringList filters = window().dlgImgOpen->nameFilters();
    ASSERT_GT(filters.size(), 4);
    EXPECT_EQ(filters[4], "PNG (*.png *.PNG)");
    // Each suffix the reader knows, in either case, is matched by an entry after the four.
    QStringList patterns;
    for (const QString& filter : filters.mid(4)) {
        const QRegularExpressionMatch inside = QRegularExpression(R"(\(([^()]*)\)$)").match(filter);
        ASSERT_TRUE(inside.hasMatch()) << filter.toStdString();
        patterns += inside.captured(1).split(' ');
    }
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format);
        for (const QString& name : {"x." + suffix, "x." + suffix.toUpper()}) {
            const bool matched =
                std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) {
                    return QRegularExpression::fromWildcard(p, Qt::CaseSensitive)
                        .match(name)
                        .hasMatch();
                });
            EXPECT_TRUE(matched) << name.toStdString();
        }
    }
}

} // namespace
} // namespace tessaline::uitest
