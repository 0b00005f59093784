#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

namespace tessaline {

class ComparedGraphics;
class Document;
class GalleryDelegate;
class GalleryModel;
class GalleryView;
struct SeeThroughBackground;

// View > "Ga&llery": every listed graphic as a thumbnail, in a window of its own that can be
// resized and maximised, keeps its geometry between runs (QSettings, beside the recent files)
// and stays open across loads. The filter line above the thumbnails applies as it is typed;
// the slider below sets the cell, and the count beside it says how many pass. Choosing a thumbnail
// selects its graphic in the main window as a click on its list line does, and the main window's
// selection keeps the current thumbnail in step and in view.
class GalleryWindow : public QWidget {
    Q_OBJECT
public:
    // select selects a list position in the main window and draws it; selected says which
    // position the main window has selected (-1 for none).
    GalleryWindow(Document& document, std::function<void(int)> select,
                  std::function<int()> selected, QWidget* parent = nullptr);
    ~GalleryWindow() override;

    GalleryModel& model() { return *model_; }

    // Shows the window where it was last (its first showing: beside its parent), raised.
    void open();
    // The main window's selection moved to a list position (-1 for none).
    void followSelection(int position);
    // The graphics of a file compared with the loaded one: "Changed from NAME" is offered.
    void setReference(ComparedGraphics reference, const QString& name);
    // What the thumbnails show under see-through pixels and around the graphic.
    void setBackground(const SeeThroughBackground& background);
    // Writes the geometry into the settings; the window does so itself when it is hidden.
    void rememberGeometry() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();
    void placeBesideParent();
    void applyFilter();
    void setCellSize(int cell);
    void choose(int row);
    void followMainSelection() { followSelection(selected_()); }

    // Controls, under their designed names; found by them from outside (NamedChild).
    QLineEdit* edtGalleryId = nullptr;
    QCheckBox* chkGalleryChanged = nullptr;
    QCheckBox* chkGalleryUsesEntry = nullptr;
    QSpinBox* spnGalleryEntry = nullptr;
    QCheckBox* chkGallerySizeAtLeast = nullptr;
    QSpinBox* spnGalleryWidth = nullptr;
    QSpinBox* spnGalleryHeight = nullptr;
    QCheckBox* chkGalleryChangedFrom = nullptr;
    QLabel* lblGalleryCount = nullptr;
    QSlider* sldGalleryCell = nullptr;
    GalleryView* lvGallery = nullptr;
    std::function<void(int)> select_;
    std::function<int()> selected_;
    GalleryModel* model_ = nullptr;
    GalleryDelegate* delegate_ = nullptr;
    bool placed_ = false; // the geometry was restored or chosen once
};

} // namespace tessaline
