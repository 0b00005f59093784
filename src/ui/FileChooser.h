#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QFileDialog;

namespace tessaline {

// One of the window's file dialogs with what it keeps between its showings during a run:
// the folder and the name of the file last chosen in it.
class FileChooser {
public:
    explicit FileChooser(QFileDialog& dialog) : dialog_(dialog) {}

    // Runs the dialog modally. It opens in the folder it was last used in; before that, in
    // the first of fallbackFolders that exists; with none, in the working directory. Its name
    // field holds the name last chosen, selected, so that typing replaces it. The window gets
    // the focus back when it closes. The chosen file, or nothing when it was cancelled.
    std::optional<QString> choose(const QStringList& fallbackFolders);

private:
    QString startFolder(const QStringList& fallbackFolders) const;

    QFileDialog& dialog_;
    QString folder_; // of the file last chosen
    QString name_;
};

} // namespace tessaline
