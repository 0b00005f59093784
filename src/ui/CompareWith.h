#pragma once

#include "document/DocumentObserver.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tessaline {

class ComparisonDialog;
class Document;
class FileChooser;
class GalleryWindow;

// File > "&Compare With…": the file last loaded compared with one the user chooses, as
// `tessaline diff LOADED CHOSEN` compares them; the report shows in a dialog, and the gallery
// then offers "Changed from NAME" for the graphics that differ from the chosen file's.
class CompareWith final : private DocumentObserver {
public:
    // gallery gives the gallery window, made when first asked for.
    CompareWith(Document& document, QWidget& parent, std::function<GalleryWindow&()> gallery);
    ~CompareWith();
    CompareWith(const CompareWith&) = delete;
    CompareWith& operator=(const CompareWith&) = delete;

    // Asks for the file (nothing happens on Cancel), then compares.
    void choose();
    // Throws Error when either file cannot be read or holds no readable section; the dialog
    // and the gallery then stay as they were.
    void compareWith(const QString& path);

    // The file dialog's answer, for tests; the real dialog when unset.
    std::function<std::optional<QString>()> FileAnswer;
    ComparisonDialog* dialog() const { return dialog_; }

private:
    // The file whose graphics the document now holds: the one last chosen for loading may
    // since have failed to load.
    void graphicsLoaded() override;
    void graphicChanged(int) override {}
    void entriesChanged(const EntryMask&) override {}

    Document& document_;
    std::function<GalleryWindow&()> gallery_;
    std::unique_ptr<FileChooser> chooser_;
    ComparisonDialog* dialog_ = nullptr; // owned by the parent
    QString loadedPath_;
};

} // namespace tessaline
