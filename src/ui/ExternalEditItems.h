#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QWidget;

namespace tessaline {

class Document;
class ExternalEdits;
class Prompts;

// The window's side of the links to an outside editor: Graphics > "Edit in E&xternal Editor"
// and "Stop External Edits", Edit > "External &Editor…", and the editor command kept among the
// program's settings (ProgramSettings, "ExternalEditor").
class ExternalEditItems {
public:
    // The menu items must exist in window; busy says whether a save must wait (ExternalEdits).
    ExternalEditItems(QWidget& window, Document& document, Prompts& ui, std::function<bool()> busy);
    ~ExternalEditItems();
    ExternalEditItems(const ExternalEditItems&) = delete;
    ExternalEditItems& operator=(const ExternalEditItems&) = delete;

    ExternalEdits& links() { return *links_; }

    // Where the command dialog's answer comes from: the real dialog unless a test scripts it.
    std::function<std::optional<QString>(const QString& current)> askCommand;

    // The handlers: the graphic on screen linked and opened; every link ended; the command
    // asked for and kept.
    void editInExternalEditor();
    void stopExternalEdits();
    void chooseEditorCommand();
    // The items' enabled states after whatever just happened: editing needs a graphic on
    // screen, stopping a link.
    void followState();

private:
    QWidget& window_;
    Document& document_;
    std::unique_ptr<ExternalEdits> links_;
    QAction* mnuGFXEditExternal;
    QAction* mnuGFXStopExternal;
};

} // namespace tessaline
