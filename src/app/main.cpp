/*
 * Starts the editor: help and version requests are answered first, then Qt starts, the command
 * line is parsed, the windows are built and an optional file is loaded before the event loop runs.
 */
#include "document/Document.h"
#include "ui/AboutBox.h"
#include "ui/EditorCommandLine.h"
#include "ui/MainWindow.h"
#include "ui/ProgramArt.h"

#include <QApplication>

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

// tessaline-editor [FILE]
int main(int argc, char* argv[]) {
    QApplication::setApplicationName("Tessaline Editor");
    QApplication::setApplicationVersion(tessaline::DocumentPaths().VersionText);
    // Answered before QApplication exists, so these requests need no display.
    if (const auto status = tessaline::AnswerHelpOrVersion(ArgumentsOf(argc, argv)))
        return *status;

    // Whatever the platform passes is left to Qt.
    QApplication application(argc, argv);
    QApplication::setWindowIcon(tessaline::ProgramIcon());
    // QApplication::arguments() needs the application object and no longer holds the options Qt
    // took for itself.
    const tessaline::EditorCommandLine line =
        tessaline::ParseEditorCommandLine(QApplication::arguments());
    if (line.ExitStatus)
        return *line.ExitStatus;

    tessaline::MainWindow formTessalineEditor;
    // Declared after the main window, which its callback refers to, so it is destroyed first.
    tessaline::AboutBox formAboutBox(
        [&formTessalineEditor] { return formTessalineEditor.document().paths().VersionText; },
        &formTessalineEditor);
    formTessalineEditor.setAboutBox(&formAboutBox);

    formTessalineEditor.show();
    if (line.File)
        tessaline::LoadAtStart(formTessalineEditor, *line.File);
    return QApplication::exec();
}
