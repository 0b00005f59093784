#include "document/Document.h"
#include "ui/FormAboutUnit.h"
#include "ui/ProgramArt.h"
#include "ui/UFormTessalineEditor.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The editor takes no arguments and keeps no settings; whatever the platform passes
    // is left to Qt.
    QApplication application(argc, argv);
    QApplication::setApplicationName("Tessaline Editor");
    QApplication::setWindowIcon(tessaline::ProgramIcon());

    tessaline::TformTessalineEditor formTessalineEditor;
    tessaline::TformAboutBox formAboutBox(
        [&formTessalineEditor] { return formTessalineEditor.document().VersionText; },
        &formTessalineEditor);
    formTessalineEditor.setAboutBox(&formAboutBox);

    formTessalineEditor.show();
    return QApplication::exec();
}
