#include "ui/ViewSettings.h"

#include "document/QtColour.h"
#include "ui/ProgramSettings.h"

#include <QColor>

namespace tessaline {

namespace {

const QString BackgroundKey = QStringLiteral("SeeThroughBackground");
const QString BackgroundColourKey = QStringLiteral("SeeThroughColour");
const QString ResizableKey = QStringLiteral("ResizableWindow");
const QString MarkUnusedKey = QStringLiteral("MarkUnusedEntries");

const QString PanelName = QStringLiteral("panel");
const QString CheckerboardName = QStringLiteral("checkerboard");
const QString ColourName = QStringLiteral("colour");

} // namespace

SeeThroughBackground ReadSeeThroughBackground() {
    using Kind = SeeThroughBackground::Kind;
    const QSettings settings = ProgramSettings();
    SeeThroughBackground background;
    const QColor colour(settings.value(BackgroundColourKey).toString());
    if (colour.isValid())
        background.colour = FromQRgb(colour.rgb());
    const QString kind = settings.value(BackgroundKey).toString();
    if (kind == CheckerboardName)
        background.kind = Kind::Checkerboard;
    else if (kind == ColourName && colour.isValid())
        background.kind = Kind::Colour;
    return background;
}

void WriteSeeThroughBackground(const SeeThroughBackground& background) {
    using Kind = SeeThroughBackground::Kind;
    QSettings settings = ProgramSettings();
    const QString kind = background.kind == Kind::Checkerboard ? CheckerboardName
                         : background.kind == Kind::Colour     ? ColourName
                                                               : PanelName;
    settings.setValue(BackgroundKey, kind);
    settings.setValue(BackgroundColourKey,
                      QColor::fromRgb(ToQRgb(background.colour)).name(QColor::HexRgb));
}

bool ReadResizableWindow() {
    return ProgramSettings().value(ResizableKey, false).toBool();
}

void WriteResizableWindow(bool resizable) {
    ProgramSettings().setValue(ResizableKey, resizable);
}

bool ReadMarkUnusedEntries() {
    return ProgramSettings().value(MarkUnusedKey, false).toBool();
}

void WriteMarkUnusedEntries(bool marked) {
    ProgramSettings().setValue(MarkUnusedKey, marked);
}

} // namespace tessaline
