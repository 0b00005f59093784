#pragma once

#include "FindControl.h"
#include "document/Document.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"
#include "ui/GraphicSurface.h"
#include "ui/GraphicsPage.h"
#include "ui/MainWindow.h"
#include "ui/ShapeWidget.h"
#include "ui/WindowInterface.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace tessaline::uitest {

// Every window test builds its inputs with the shared test support.
using namespace testsupport;

// Every viewer pixel outside the rectangle is black.
::testing::AssertionResult BlackOutside(GraphicSurface& surface, QRect kept);

// A fresh, shown window per test whose file, picture and colour dialogs answer from
// queues the test fills. A dialog asked for without a queued answer fails the test and is
// treated as cancelled.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MainWindow& window() { return *window_; }
    Document& document() { return window_->document(); }

    // The window's control of that designed name; a name the window lacks fails the test.
    template <typename T> T* control(const QString& name) { return Find<T>(*window_, name); }
    QAction* action(const QString& name) { return control<QAction>(name); }
    QMenu* menu(const QString& name) { return control<QMenu>(name); }
    QPushButton* button(const QString& name) { return control<QPushButton>(name); }
    GraphicsPage& page() { return *control<GraphicsPage>("tsGraphix"); }
    GraphicSurface* surface() { return control<GraphicSurface>("ImageGFX"); }
    QListWidget* list() { return control<QListWidget>("ListGraphics"); }

    // Writes bytes (or a picture) into the test's folder and returns the path.
    QString writeFile(const QString& name, const Bytes& bytes);
    QString writePicture(const QString& name, const QImage& picture);

    // "&Load File" with the dialog answering path.
    void loadThroughMenu(const QString& path);
    // Writes the section as a firmware image and loads it (no box: its marker is not at the
    // start of the file).
    void loadSection(const SectionBuilder& section, bool compressed = false,
                     const QString& name = "fw.bin");

    // Triggers a menu item as the user would: only when it and its menu are enabled.
    bool triggerIfAvailable(QAction* item);
    // Presses the mouse on a widget at a point (the centre when none is given).
    static void press(QWidget* widget, Qt::MouseButton button, QPoint at = {});

    ShapeWidget& swatch(int index) { return page().swatch(index); }
    DisplayColour viewerPixel(int x, int y) { return surface()->pixel(x, y); }
    // Every pixel of the viewer's surface as it is stored, see-through ones told apart.
    std::vector<DisplayColour> storedSurface();
    // The entries whose swatches carry the "in use" frame.
    std::vector<int> markedSwatches();

    std::deque<std::optional<QString>> firmwareAnswers;
    std::deque<std::optional<QString>> pictureAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    std::deque<std::optional<DisplayColour>> colourAnswers;
    std::vector<DisplayColour> colourPresets; // what each colour dialog was preset to

    QTemporaryDir folder;

private:
    void watchForStuckModals();

    std::unique_ptr<MainWindow> window_;
    // A modal window nobody answers within a few seconds fails the test and is closed, so
    // a missing answer never hangs the run.
    QTimer watchdog_;
    QPointer<QWidget> watched_;
    int watchedTicks_ = 0;
};

} // namespace tessaline::uitest
