#include "document/Document.h"
#include "ui/AboutBox.h"
#include "ui/MainWindow.h"
#include "ui/ProgramArt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Whatever the platform passes is left to Qt.
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tessaline Editor");
    QApplication::setWindowIcon(tessaline::ProgramIcon());

    tessaline::MainWindow formTessalineEditor;
    tessaline::AboutBox formAboutBox(
        [&formTessalineEditor] { return formTessalineEditor.document().paths().VersionText; },
        &formTessalineEditor);
    formTessalineEditor.setAboutBox(&formAboutBox);

    formTessalineEditor.show();
    return QApplication::exec();
}
