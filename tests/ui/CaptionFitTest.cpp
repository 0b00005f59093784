// Every caption of the three pages and the about box fits the width its control was designed
// with, in the face the window uses: the text it starts with and the longest it can show.

#include "WindowFixture.h"
#include "formats/SectionContainer.h"
#include "ui/AboutBox.h"
#include "ui/CaptionLabel.h"
#include "ui/EditionPage.h"
#include "ui/InformationPage.h"
#include "ui/PageTabBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionTab>
#include <QTabWidget>
#include <QTextDocument>
#include <map>

namespace tessaline::uitest {
namespace {

// The widest of the characters a text can hold, in the widget's face.
QString Widest(const QWidget& widget, const QString& characters, int count) {
    QChar widest = characters.front();
    for (const QChar c : characters)
        if (widget.fontMetrics().horizontalAdvance(c) >
            widget.fontMetrics().horizontalAdvance(widest))
            widest = c;
    return QString(count, widest);
}

QString Latin1Printable() {
    QString characters;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0)
            characters += QChar(c);
    return characters;
}

// The longest texts each control shows at run time, beside the one it starts with. Numbers
// take their fields' largest values; a header text fills its 16-byte field up to the 00 that
// ends it; a graphic count of four digits is far above what a slot holds.
std::map<QString, QStringList> LongestTexts(const QWidget& w) {
    const QString hex = Widest(w, "0123456789ABCDEF", 8);
    const QString header = Widest(w, Latin1Printable(), 15);
    return {
        {"lblName", {"Name : " + header}},
        {"lblVersion", {"Version : " + header}},
        {"lblDate", {"Date : " + header}},
        {"lblSize", {"Size : 65535 bytes"}},
        {"Label1", {}},
        {"lblPLTNumColor", {"Palette : 0 colours", "palette : 256 colours"}},
        {"lblGFXNum", {"Graphics : 65535 items"}},
        {"lblDataSize", {"Data size : 4294967295", "Transparence"}},
        {"lblUncompressedDataSize", {"Uncompressed Size: 4294967295"}},
        {"lblHeight", {"Height: 65535"}},
        {"lblWidth", {"Width: 65535"}},
        {"lblID", {"ID: #" + hex}},
        {"lblOffset", {"Offset: 3"}},
        {"lblIndex", {"9999/9999"}},
        {"lblSameColourInPLT", {"Same colours in the palette: 32640"}}, // 256 * 255 / 2 pairs
        {"chkUseTranColor", {}},
        {"cmdBefore", {}},
        {"cmdAfter", {}},
        {"cmdGFXReplace", {}},
        {"cmdLoadGFX", {}},
        {"chkExistingColours", {}},
        {"ProductName", {}},
        {"Version", {"Version 0.6"}},
        {"Comments", {}},
        {"OKButton", {}},
    };
}

// An auto-sized label may grow up to the next control on its line, or to its box's edge.
int Room(const QLabel& label) {
    const QWidget& parent = *label.parentWidget();
    int right = parent.contentsRect().right() + 1;
    const QRect line = label.geometry();
    for (const QWidget* other : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect box = other->geometry();
        if (other != &label && box.left() > line.left() && box.top() <= line.bottom() &&
            box.bottom() >= line.top())
            right = std::min(right, box.left());
    }
    return right - line.left();
}

// The width the control holds the text in, and the width the text takes.
struct Fit {
    int room;
    int needed;
};

Fit FitOf(QWidget& control, const QString& text) {
    const int advance = control.fontMetrics().horizontalAdvance(text);
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        auto* caption = qobject_cast<CaptionLabel*>(label);
        const bool fixed = caption != nullptr && caption->objectName() == "lblSameColourInPLT";
        return {fixed ? label->width() : Room(*label),
                advance + 2 * label->margin() + 2 * label->frameWidth()};
    }
    QStyleOptionButton option;
    option.initFrom(&control);
    option.rect = control.rect();
    option.text = text;
    const bool box = qobject_cast<QCheckBox*>(&control) != nullptr;
    const QRect contents = control.style()->subElementRect(
        box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, &control);
    return {contents.width(), advance};
}

using CaptionFit = WindowTest;

TEST_F(CaptionFit, EveryCaptionFitsItsDesignedWidth) {
    AboutBox about([] { return QString("0.6"); }, &window());
    about.show(); // its version line is written on showing
    const std::vector<QWidget*> areas{control<QWidget>("tsGeneral"), &page(),
                                      control<QWidget>("TabSheet1"), &about};
    const auto longest = LongestTexts(window());
    int checked = 0;
    for (QWidget* area : areas) {
        std::vector<QWidget*> controls;
        for (QLabel* l : area->findChildren<QLabel*>())
            if (l->pixmap().isNull() && !l->text().isEmpty())
                controls.push_back(l); // pictures have no caption
        for (QAbstractButton* b : area->findChildren<QAbstractButton*>())
            controls.push_back(b);
        for (QWidget* control : controls) {
            const QString name = control->objectName();
            SCOPED_TRACE(name.toStdString());
            const auto texts = longest.find(name);
            ASSERT_NE(texts, longest.end()) << "a control without its longest texts";
            const QString start = qobject_cast<QLabel*>(control)
                                      ? qobject_cast<QLabel*>(control)->text()
                                      : qobject_cast<QAbstractButton*>(control)->text();
            for (const QString& text : QStringList{start} + texts->second) {
                const Fit fit = FitOf(*control, text);
                EXPECT_LE(fit.needed, fit.room) << '"' << text.toStdString() << '"';
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, static_cast<int>(longest.size()));
    // The face is in pixels: the same on every screen.
    EXPECT_EQ(page().font().pixelSize(), 11);
    EXPECT_EQ(about.font().pixelSize(), 11);
    EXPECT_EQ(control<CaptionLabel>("lblSameColourInPLT")->geometry(), QRect(448, 288, 169, 13));
}

// Each tab is as wide as its text needs, so that no style shortens it: even told to elide,
// the tab bar shows every caption whole.
TEST_F(CaptionFit, EveryTabHoldsItsWholeCaption) {
    auto* bar = qobject_cast<PageTabBar*>(control<QTabWidget>("PageControl1")->tabBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->elideMode(), Qt::ElideNone);
    bar->setElideMode(Qt::ElideRight); // as some styles do
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(bar->tabText(i).toStdString());
        EXPECT_GE(bar->textRect(i).width(), bar->textWidth(i));
        EXPECT_GE(bar->textWidth(i), bar->fontMetrics().horizontalAdvance(bar->tabText(i)));
        QStyleOptionTab option;
        option.initFrom(bar);
        option.text = bar->tabText(i);
        EXPECT_EQ(bar->fontMetrics().elidedText(option.text, Qt::ElideRight,
                                                bar->textRect(i).width(), Qt::TextShowMnemonic),
                  option.text);
    }
    EXPECT_EQ(bar->tabText(0), "Information");
    EXPECT_LE(bar->tabRect(2).right(), control<QTabWidget>("PageControl1")->width());
}

// A header text can run on past its field (a field without its 00): what the group box cuts
// off shows whole in the label's tooltip, as the characters it holds; a text that fits has none.
TEST_F(CaptionFit, AHeaderTextCutOffByItsBoxShowsWholeInItsTooltip) {
    const struct {
        const char* what;
        std::string name;
        bool cut;
    } cases[] = {
        {"fits", "Tessaline", false},
        {"runs past the box", std::string(60, 'W'), true},
        {"markup past the box", "<b>" + std::string(60, 'W') + "</b>", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file =
            SectionBuilder().filled(0xE0, 4, 4, 5).palette(DistinctGreys()).firmware(false);
        const std::size_t at = *LocateContainer(file) + 16;
        // The name runs over the version and date fields; the 00 after it ends it.
        std::copy(c.name.begin(), c.name.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
        file[at + c.name.size()] = 0x00;
        loadThroughMenu(writeFile("header.bin", file));
        const CaptionLabel& label = *control<CaptionLabel>("lblName");
        const QString text = "Name : " + QString::fromStdString(c.name);
        ASSERT_EQ(label.text(), text);
        if (!c.cut) {
            EXPECT_EQ(label.toolTip(), "");
            continue;
        }
        QTextDocument shown;
        shown.setHtml(label.toolTip());
        EXPECT_EQ(Qt::mightBeRichText(label.toolTip()) ? shown.toPlainText() : label.toolTip(),
                  text);
    }
}

} // namespace
} // namespace tessaline::uitest
