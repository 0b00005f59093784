/*
 * Shows the graphics as thumbnails under a line of filter controls and keeps the current cell in
 * step with the main window. A changed control leads to applyFilter(), which builds a whole filter
 * and gives it to the model; the model's signals then renew the count and the selection. A chosen
 * row leaves as a list position through the select_ callback, and followSelection() brings a
 * position back to a row. The cell size is held by both model and delegate, so it has to be set in
 * both.
 */
#include "ui/GalleryWindow.h"

#include "document/Document.h"
#include "document/GalleryFilter.h"
#include "image/ComparedGraphics.h"
#include "ui/GalleryDelegate.h"
#include "ui/GalleryModel.h"
#include "ui/GalleryView.h"
#include "ui/ProgramSettings.h"
#include "ui/SeeThroughBackground.h"
#include "ui/Thumbnail.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>

namespace tessaline {

namespace {

const QString GeometryKey = QStringLiteral("GalleryGeometry");
constexpr QSize StartSize(760, 560);
constexpr int MaxChangedFromTextWidth = 300;

QCheckBox* AddCheckBox(QBoxLayout* line, const char* name, const QString& text) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    line->addWidget(box);
    return box;
}

QSpinBox* AddSpinBox(QBoxLayout* line, const char* name, int minimum, int maximum, int value) {
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    line->addWidget(spin);
    return spin;
}

} // namespace

// Qt::Window keeps this a window of its own although it has a parent; the parent still owns it and
// is what placeBesideParent() measures from.
GalleryWindow::GalleryWindow(Document& document, std::function<void(int)> select,
                             std::function<int()> selected, QWidget* parent)
    : QWidget(parent, Qt::Window), select_(std::move(select)), selected_(std::move(selected)) {
    setObjectName("formGallery");
    setWindowTitle(QStringLiteral("Gallery"));
    // Made before the controls, which attach the view to it and read its cell size and count.
    model_ = new GalleryModel(document, this);
    buildControls();
    resize(StartSize);
}

GalleryWindow::~GalleryWindow() = default;

// Creates the widgets first and connects the controls last, so that setting their ranges and start
// values cannot call applyFilter() or setCellSize() while widgets those methods use are still
// missing.
void GalleryWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    layout->addLayout(filters);

    edtGalleryId = new QLineEdit;
    edtGalleryId->setObjectName("edtGalleryId");
    edtGalleryId->setPlaceholderText(QStringLiteral("ID (hex, or # and decimal)"));
    edtGalleryId->setClearButtonEnabled(true);
    edtGalleryId->setMinimumWidth(
        edtGalleryId->fontMetrics().horizontalAdvance(edtGalleryId->placeholderText()) + 40);
    // Only what can be an ID can be typed.
    edtGalleryId->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*(#\d*|[0-9A-Fa-f]*)\s*)")), edtGalleryId));
    filters->addWidget(edtGalleryId);
    chkGalleryChanged = AddCheckBox(filters, "chkGalleryChanged", QStringLiteral("Changed"));
    chkGalleryUsesEntry = AddCheckBox(filters, "chkGalleryUsesEntry", QStringLiteral("Uses entry"));
    spnGalleryEntry = AddSpinBox(filters, "spnGalleryEntry", 0, 255, 0);
    chkGallerySizeAtLeast =
        AddCheckBox(filters, "chkGallerySizeAtLeast", QStringLiteral("Size at least"));
    spnGalleryWidth = AddSpinBox(filters, "spnGalleryWidth", 0, 65535, 16);
    filters->addWidget(new QLabel(QStringLiteral("×")));
    spnGalleryHeight = AddSpinBox(filters, "spnGalleryHeight", 0, 65535, 16);
    filters->addStretch();

    lvGallery = new GalleryView;
    lvGallery->setObjectName("lvGallery");
    // A view does not take ownership of its delegate, so the view is made the parent that deletes
    // it.
    delegate_ = new GalleryDelegate(lvGallery);
    delegate_->setCellSize(model_->cellSize());
    lvGallery->setItemDelegate(delegate_);
    lvGallery->setModel(model_);
    layout->addWidget(lvGallery, 1);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto* sizeCaption = new QLabel(QStringLiteral("Thumbnail size"));
    bottom->addWidget(sizeCaption);
    sldGalleryCell = new QSlider(Qt::Horizontal);
    sldGalleryCell->setObjectName("sldGalleryCell");
    sldGalleryCell->setRange(MinCellSize, MaxCellSize);
    sldGalleryCell->setValue(model_->cellSize());
    sldGalleryCell->setMaximumWidth(240);
    sizeCaption->setBuddy(sldGalleryCell);
    bottom->addWidget(sldGalleryCell);
    // On the bottom line, where a long file name takes the stretch's room rather than widening
    // the filter line past the window.
    chkGalleryChangedFrom = AddCheckBox(bottom, "chkGalleryChangedFrom", QString());
    // Stays hidden until setReference() has a file name to put in its text.
    chkGalleryChangedFrom->hide();
    bottom->addStretch();
    lblGalleryCount = new QLabel;
    lblGalleryCount->setObjectName("lblGalleryCount");
    bottom->addWidget(lblGalleryCount);

    // The model filled its rows in its constructor, before anything was connected to countChanged,
    // so the first text is set directly.
    lblGalleryCount->setText(model_->countText());
    connect(model_, &GalleryModel::countChanged, this,
            [this] { lblGalleryCount->setText(model_->countText()); });
    // Whatever changes the rows, the current thumbnail is the main window's graphic again.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { followMainSelection(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { followMainSelection(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { followMainSelection(); });
    connect(lvGallery, &GalleryView::rowChosen, this, [this](int row) { choose(row); });

    connect(edtGalleryId, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    // toggled, unlike clicked, is also emitted when code ticks a box, and tickOnChange below
    // relies on that.
    for (QCheckBox* box :
         {chkGalleryChanged, chkGalleryUsesEntry, chkGallerySizeAtLeast, chkGalleryChangedFrom})
        connect(box, &QCheckBox::toggled, this, [this] { applyFilter(); });
    // A value set is a value meant: its box is ticked.
    const auto tickOnChange = [this](QSpinBox* spin, QCheckBox* box) {
        connect(spin, &QSpinBox::valueChanged, this, [this, box] {
            // A ticked box would emit nothing on setChecked(true), so the filter is applied
            // directly; an unticked one applies it through toggled. Changing the width from 16 to
            // 32 with the box clear ticks it, and the filter then asks for at least 32 × 16.
            if (box->isChecked())
                applyFilter();
            else
                box->setChecked(true);
        });
    };
    tickOnChange(spnGalleryEntry, chkGalleryUsesEntry);
    tickOnChange(spnGalleryWidth, chkGallerySizeAtLeast);
    tickOnChange(spnGalleryHeight, chkGallerySizeAtLeast);
    connect(sldGalleryCell, &QSlider::valueChanged, this, [this](int cell) { setCellSize(cell); });
}

// Reads all the controls again, whichever one changed. Calling it too often is cheap, because the
// model ignores a filter equal to its own.
void GalleryWindow::applyFilter() {
    GalleryFilter filter;
    filter.IdText = edtGalleryId->text();
    filter.ChangedSinceLoad = chkGalleryChanged->isChecked();
    // The field keeps its default while the box is clear. Entry 0 is a valid choice, so the number
    // alone could not mean that this condition is off.
    if (chkGalleryUsesEntry->isChecked())
        filter.UsesEntry = spnGalleryEntry->value();
    if (chkGallerySizeAtLeast->isChecked())
        filter.AtLeast = QSize(spnGalleryWidth->value(), spnGalleryHeight->value());
    // A tick counts only while the model has a reference to compare with.
    filter.ChangedFromReference = chkGalleryChangedFrom->isChecked() && model_->hasReference();
    model_->setFilter(filter);
}

void GalleryWindow::setBackground(const SeeThroughBackground& background) {
    model_->setBlackOpaque(background.showsOwn());
    delegate_->setBackground(background);
    // The model does nothing when its black mode stays the same, so another background of the same
    // kind reaches the screen only through this update.
    lvGallery->viewport()->update();
}

void GalleryWindow::setCellSize(int cell) {
    model_->setCellSize(cell);
    // Read back from the model, which clamps the size; passing cell itself could make the squares
    // differ from the thumbnails drawn for them.
    delegate_->setCellSize(model_->cellSize());
    // Every cell has a new size: the view lays them out again.
    lvGallery->doItemsLayout();
    // The new layout can move the current cell out of view, and following the selection scrolls to
    // it again.
    followMainSelection();
}

void GalleryWindow::choose(int row) {
    // A row means a graphic only under the present filter: with rows {2, 5, 9}, row 1 selects the
    // graphic at position 5. A row out of range gives -1 and selects nothing.
    const int position = model_->positionAt(row);
    if (position >= 0)
        select_(position);
}

void GalleryWindow::followSelection(int position) {
    QItemSelectionModel* selection = lvGallery->selectionModel();
    const int row = model_->rowOf(position);
    // The graphic has no row, for instance because the filter leaves it out. Clearing removes the
    // current cell as well as the selection, so no other graphic appears to be the chosen one.
    if (row < 0) {
        selection->clear();
        return;
    }
    const QModelIndex index = model_->index(row);
    // A cell can be current without being selected, so both are checked; when both hold already,
    // the selection is left untouched.
    if (selection->currentIndex() != index || !selection->isSelected(index))
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // EnsureVisible scrolls only as far as needed and leaves a cell already in view where it is.
    lvGallery->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void GalleryWindow::setReference(ComparedGraphics reference, const QString& name) {
    // The model gets the reference first, since applyFilter() at the end asks it whether there is
    // one.
    model_->setReference(std::move(reference), name);
    const QString text = QStringLiteral("Changed from %1").arg(name);
    // A long name keeps its start and end; the whole text is the tooltip.
    chkGalleryChangedFrom->setText(chkGalleryChangedFrom->fontMetrics().elidedText(
        text, Qt::ElideMiddle, MaxChangedFromTextWidth));
    chkGalleryChangedFrom->setToolTip(text);
    chkGalleryChangedFrom->show();
    applyFilter();
}

void GalleryWindow::open() {
    // Only the first opening places the window; later ones leave it where it was.
    if (!placed_) {
        placed_ = true;
        const QByteArray geometry = ProgramSettings().value(GeometryKey).toByteArray();
        // restoreGeometry() returns false for data it cannot use, and the window is then placed as
        // if nothing had been stored.
        if (geometry.isEmpty() || !restoreGeometry(geometry))
            placeBesideParent();
    }
    // If the window is already open, show() changes nothing, and the next two calls bring it to
    // the front and ask for the focus.
    show();
    raise();
    activateWindow();
    followMainSelection();
}

// To the right of the main window, as far as the screen lets it.
void GalleryWindow::placeBesideParent() {
    const QWidget* main = parentWidget();
    // Without a parent or its screen there is nothing to measure from, and the position is left to
    // the window system.
    if (main == nullptr || main->screen() == nullptr)
        return;
    // The filter line may ask for more than the start size.
    resize(size().expandedTo(minimumSizeHint()));
    const QRect screen = main->screen()->availableGeometry();
    const QPoint wanted = main->frameGeometry().topRight() + QPoint(8, 0);
    // On a screen from 0 to 1919 a window 760 wide can start at 1160 at most, so a main window
    // whose right edge is at 1500 gets 1160 rather than 1508. The left limit is applied last, so a
    // window wider than the screen still starts on it.
    const int x = std::max(screen.left(), std::min(wanted.x(), screen.right() + 1 - width()));
    const int y = std::max(screen.top(), std::min(wanted.y(), screen.bottom() + 1 - height()));
    move(x, y);
}

void GalleryWindow::rememberGeometry() const {
    ProgramSettings().setValue(GeometryKey, saveGeometry());
}

void GalleryWindow::hideEvent(QHideEvent* event) {
    // A spontaneous hide comes from the window system, as when the window is minimised; the
    // geometry is stored only when the program hides the window, which includes closing it.
    if (!event->spontaneous())
        rememberGeometry();
    QWidget::hideEvent(event);
}

} // namespace tessaline
