/*
 * Compares the file behind the document's graphics with a second one, shows the report in a dialog
 * and hands the second file's graphics to the gallery as its reference. A choice flows from
 * choose() to compareWith(), which reads loadedPath_, set by the document's load notification.
 * Notifications run from the constructor to the destructor, so the document must outlive this
 * object.
 */
#include "ui/CompareWith.h"

#include "document/ComparisonText.h"
#include "document/Document.h"
#include "document/FileComparison.h"
#include "document/PathNames.h"
#include "image/ComparedGraphics.h"
#include "ui/ComparisonDialog.h"
#include "ui/FileChooser.h"
#include "ui/GalleryWindow.h"
#include "ui/OpenDialogs.h"

#include <QDir>
#include <QFileDialog>

namespace tessaline {

CompareWith::CompareWith(Document& document, QWidget& parent,
                         std::function<GalleryWindow&()> gallery)
    : document_(document), gallery_(std::move(gallery)) {
    // The same kinds of file as a load takes.
    QFileDialog* dlgOpenCompared = MakeFirmwareDialog(&parent);
    dlgOpenCompared->setObjectName("dlgOpenCompared");
    dlgOpenCompared->setWindowTitle(QStringLiteral("Compare With"));
    chooser_ = std::make_unique<FileChooser>(*dlgOpenCompared);
    dialog_ = new ComparisonDialog(&parent);
    document_.addObserver(this);
}

CompareWith::~CompareWith() {
    document_.removeObserver(this);
}

void CompareWith::graphicsLoaded() {
    loadedPath_ = document_.paths().ReadFilePath;
}

void CompareWith::choose() {
    const std::optional<QString> path =
        FileAnswer ? FileAnswer() : chooser_->choose({document_.paths().WorkFolder});
    if (path)
        compareWith(*path);
}

void CompareWith::compareWith(const QString& path) {
    ComparedFile compared = CompareWithFile(loadedPath_, path);
    dialog_->showLines(ComparisonLines(compared.Report, QDir::toNativeSeparators(loadedPath_),
                                       QDir::toNativeSeparators(path)));
    // Reached only once the comparison has succeeded, so a failed one never creates the gallery
    // window.
    gallery_().setReference(ComparedGraphics(std::move(compared.Graphics)), FileNameOf(path));
}

} // namespace tessaline
