#include "WindowFixture.h"

#include "document/FileAccess.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

namespace tessaline::uitest {

namespace {

// Takes answers in the order they were queued. A queued nullopt is a scripted refusal and passes
// silently; an empty queue also yields nullopt but fails the test, so the command under test still
// returns.
template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& answers, const char* what) {
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << what << " dialog";
        return std::nullopt;
    }
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

::testing::AssertionResult BlackOutside(GraphicSurface& surface, QRect kept) {
    for (int y = 0; y < surface.surfaceHeight(); ++y) {
        for (int x = 0; x < surface.surfaceWidth(); ++x) {
            if (!kept.contains(x, y) && surface.pixel(x, y) != 0)
                return ::testing::AssertionFailure() << "trace at " << x << "," << y;
        }
    }
    return ::testing::AssertionSuccess();
}

void WindowTest::SetUp() {
    ASSERT_TRUE(folder.isValid());
    window_ = std::make_unique<MainWindow>();
    window_->userInterface().Dialogs.firmwareFile = [this] {
        return Next(firmwareAnswers, "firmware file");
    };
    window_->userInterface().Dialogs.pictureFile = [this] {
        return Next(pictureAnswers, "picture file");
    };
    window_->userInterface().Dialogs.folder = [this] { return Next(folderAnswers, "folder"); };
    // The preset is recorded before the answer is taken, so colourPresets counts each request for
    // a colour, refused ones included.
    window_->userInterface().Dialogs.colour = [this](DisplayColour preset) {
        colourPresets.push_back(preset);
        return Next(colourAnswers, "colour");
    };
    // Loads over edits discard them; the question itself is tested on its own.
    window_->userInterface().Dialogs.discardEdits = [](const QString&) { return true; };
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { watchForStuckModals(); });
    watchdog_.start(100);
}

void WindowTest::watchForStuckModals() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal != watched_) {
        watched_ = modal;
        watchedTicks_ = 0;
        return;
    }
    // The tick that first sees a modal only resets the count, so with a 100 ms timer the same
    // window must stay active for 30 more ticks, about 3 seconds, before it counts as stuck.
    if (++watchedTicks_ < 30)
        return;
    const auto* box = qobject_cast<QMessageBox*>(modal);
    ADD_FAILURE() << "unanswered modal window " << modal->metaObject()->className() << " \""
                  << modal->windowTitle().toStdString() << "\" "
                  << (box != nullptr ? box->text().toStdString() : std::string());
    // Closing the window ends the nested event loop of a blocking dialog, so the test fails
    // instead of hanging.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

void WindowTest::TearDown() {
    watchdog_.stop();
    EXPECT_TRUE(firmwareAnswers.empty()) << "firmware answers left over";
    EXPECT_TRUE(pictureAnswers.empty()) << "picture answers left over";
    EXPECT_TRUE(colourAnswers.empty()) << "colour answers left over";
    EXPECT_TRUE(folderAnswers.empty()) << "folder answers left over";
    window_.reset();
}

QString WindowTest::writeFile(const QString& name, const Bytes& bytes) {
    const QString path = folder.filePath(name);
    WriteFileAtomically(path, bytes, LinkRule::Follow);
    return path;
}

QString WindowTest::writePicture(const QString& name, const QImage& picture) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    return path;
}

void WindowTest::loadThroughMenu(const QString& path) {
    // Queued first because the dialog callback runs inside the trigger. If the action is
    // unavailable, the path stays queued and TearDown reports it too.
    firmwareAnswers.push_back(path);
    ASSERT_TRUE(triggerIfAvailable(action("mnuLoadFirmware")));
}

void WindowTest::loadSection(const SectionBuilder& section, bool compressed, const QString& name) {
    loadThroughMenu(writeFile(name, section.firmware(compressed)));
}

bool WindowTest::triggerIfAvailable(QAction* item) {
    // An action can be enabled while a menu above it is disabled, so the parents are checked as
    // well.
    for (QObject* up = item->parent(); up != nullptr; up = up->parent()) {
        if (auto* menu = qobject_cast<QMenu*>(up);
            menu != nullptr && !menu->menuAction()->isEnabled())
            return false;
    }
    if (!item->isEnabled())
        return false;
    item->trigger();
    return true;
}

void WindowTest::press(QWidget* widget, Qt::MouseButton button, QPoint at) {
    // A null point, (0, 0), stands for the widget's centre, so the top left corner itself cannot
    // be pressed through this helper.
    QTest::mousePress(widget, button, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
    QTest::mouseRelease(widget, button, Qt::NoModifier, at.isNull() ? widget->rect().center() : at);
}

std::vector<DisplayColour> WindowTest::storedSurface() {
    std::vector<DisplayColour> pixels;
    for (int y = 0; y < surface()->surfaceHeight(); ++y)
        for (int x = 0; x < surface()->surfaceWidth(); ++x)
            pixels.push_back(surface()->storedPixel(x, y));
    return pixels;
}

std::vector<int> WindowTest::markedSwatches() {
    std::vector<int> marked;
    for (int i = 0; i < SwatchCount; ++i) {
        if (swatch(i).hasSolidOutline())
            marked.push_back(i);
    }
    return marked;
}

} // namespace tessaline::uitest
