// tessaline-screenshot FILE OUT.png [PAGE]
// Opens the editor window, loads FILE as "&Load File" would, shows PAGE ("Information",
// "Graphics" or "Edition"; Graphics by default) and saves a picture of the window. PAGE
// "About" saves the about box instead, and "Gallery" the gallery window.

#include "document/Document.h"
#include "document/commands/Commands.h"
#include "ui/AboutBox.h"
#include "ui/GalleryWindow.h"
#include "ui/MainWindow.h"
#include "ui/WindowInterface.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <exception>

namespace {

// Boxes the load opens ("Binary Tessaline", ...) are answered at once; nobody is watching.
void AnswerBoxesAutomatically(QTimer& timer) {
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(box->defaultButton() != nullptr ? box->standardButton(box->defaultButton())
                                                      : QMessageBox::Ok);
    });
    timer.start(20);
}

} // namespace

int main(int argc, char* argv[]) {
    // The load must not reach the recent files of whoever takes the picture.
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tessaline Editor");
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: tessaline-screenshot FILE OUT.png "
                             "[Information|Graphics|Edition|About|Gallery]\n");
        return 2;
    }

    tessaline::MainWindow window;
    window.show();
    QTimer boxes;
    AnswerBoxesAutomatically(boxes);
    try {
        tessaline::commands::LoadFileAt(window.document(), window.userInterface(), arguments[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    const QString page = arguments.size() > 3 ? arguments[3] : QString("Graphics");
    if (page == "About") {
        tessaline::AboutBox about([&window] { return window.document().paths().VersionText; });
        about.show();
        QApplication::processEvents();
        return about.grab().save(arguments[2]) ? 0 : 1;
    }
    if (page == "Gallery") {
        tessaline::GalleryWindow& gallery = window.gallery();
        gallery.open();
        QApplication::processEvents();
        return gallery.grab().save(arguments[2]) ? 0 : 1;
    }
    {
        auto* tabs = window.findChild<QTabWidget*>("PageControl1");
        if (tabs == nullptr) {
            std::fprintf(stderr, "the window has no page control\n");
            return 1;
        }
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == page)
                tabs->setCurrentIndex(i);
        }
    }
    QApplication::processEvents();
    if (!window.grab().save(arguments[2])) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(arguments[2]));
        return 1;
    }
    return 0;
}
