/*
 * Puts one picture at a time in place of the graphic at a position and collects lines about the
 * outcome. A size that differs from the graphic's is settled first, by refusing, skipping, asking
 * or taking it; then the document places the picture and its report gives the line.
 */
#include "document/commands/PicturePlacement.h"

#include "document/commands/StatusTexts.h"
#include "formats/Error.h"

namespace tessaline::commands {

void RefuseOtherSize(const TGFX& graphic, int width, int height) {
    throw Error(QStringLiteral("The graphics has not the same size! ID %1: graphic %2 x %3, "
                               "picture %4 x %5")
                    .arg(graphic.ID)
                    .arg(graphic.Width)
                    .arg(graphic.Height)
                    .arg(width)
                    .arg(height)
                    .toStdString());
}

void RefuseOtherSize(const TGFX& graphic, const QImage& picture) {
    RefuseOtherSize(graphic, picture.width(), picture.height());
}

void PicturePlacement::put(int position, const QString& name, const QImage& picture) {
    const TGFX& graphic = document_.graphics().at(position);
    if (picture.width() != graphic.Width || picture.height() != graphic.Height) {
        switch (load_.OtherSizes) {
        case OtherSize::Refuse:
            // This always throws, so control does not fall through into Skip.
            RefuseOtherSize(graphic, picture);
        case OtherSize::Skip:
            lines_.push_back({OtherSizeLine(name, picture.width(), picture.height(), graphic.Width,
                                            graphic.Height)});
            return;
        case OtherSize::Ask:
            // A no leaves the graphic as it is and, unlike Skip, adds no line.
            if (!ui_.askWarning(SizeQuestion()))
                return;
            break;
        case OtherSize::Take:
            // Recorded before the picture goes in, while graphic still has its old size.
            lines_.push_back({SizeChangeLine(position, graphic.ID, graphic.Width, graphic.Height,
                                             picture.width(), picture.height()),
                              false, true});
            break;
        }
    }
    const auto report = document_.putPictureInPlace(position, picture, load_.ExistingColoursOnly);
    if (!report)
        return;
    // The palette message is shown once per PicturePlacement, however many pictures overflow.
    if (report->Overflowed && !overflowShown_) {
        ui_.showError(PaletteOverflowMessage());
        overflowShown_ = true;
    }
    // The flag is set when at least one colour was approximated.
    lines_.push_back({ImportStatus(name, *report), report->Approximated > 0});
}

} // namespace tessaline::commands
