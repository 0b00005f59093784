/*
 * Runs one reused file dialog and carries the accepted file's folder and name over to the next
 * showing. choose() sets the folder, then the name field, then runs the dialog. Only an accepted,
 * non-empty selection updates folder_ and name_, so a cancelled showing leaves them alone.
 */
#include "ui/FileChooser.h"

#include "ui/DialogFocus.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace tessaline {

namespace {

bool IsFolder(const QString& folder) {
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

} // namespace

QString FileChooser::startFolder(const QStringList& fallbackFolders) const {
    // Tested at every showing, since the remembered folder may have been deleted meanwhile.
    if (IsFolder(folder_))
        return folder_;
    for (const QString& folder : fallbackFolders)
        if (IsFolder(folder))
            return folder;
    return QDir::currentPath();
}

std::optional<QString> FileChooser::choose(const QStringList& fallbackFolders) {
    dialog_.setDirectory(startFolder(fallbackFolders));
    // Whatever was left typed in the field the last time goes.
    auto* field = dialog_.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name_.isEmpty()) {
        if (field != nullptr)
            field->clear();
    } else {
        dialog_.selectFile(name_);
        if (field != nullptr)
            field->selectAll();
    }
    if (ExecAndGiveFocusBack(dialog_) != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog_.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    const QFileInfo file(chosen.front());
    folder_ = file.absolutePath();
    name_ = file.fileName();
    return chosen.front();
}

} // namespace tessaline
