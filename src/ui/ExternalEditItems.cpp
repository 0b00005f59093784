/*
 * Ties the external editing commands of the window to the object that holds the links, which it
 * owns. The editor command goes from the stored setting to the links at construction, and from the
 * dialog to both when the user changes it. The handlers leave the enabled states alone;
 * followState() sets them from the selection and the number of links.
 */
#include "ui/ExternalEditItems.h"

#include "document/Document.h"
#include "document/ExternalEdits.h"
#include "ui/NamedChild.h"
#include "ui/ProgramSettings.h"

#include <QAction>
#include <QInputDialog>
#include <QWidget>

namespace tessaline {

namespace {

const QString CommandKey = QStringLiteral("ExternalEditor");

std::optional<QString> AskForCommand(QWidget* parent, const QString& current) {
    bool ok = false;
    const QString command = QInputDialog::getText(
        parent, QStringLiteral("External Editor"),
        QStringLiteral("Command that opens a palette PNG (%f is the file, added at the end when "
                       "missing).\nEmpty: the desktop's application for PNG files."),
        QLineEdit::Normal, current, &ok);
    // Cancelling gives nullopt while an accepted empty text gives an empty command, so the caller
    // can tell keeping the old command from choosing the desktop's application.
    if (!ok)
        return std::nullopt;
    return command.trimmed();
}

} // namespace

ExternalEditItems::ExternalEditItems(QWidget& window, Document& document, Prompts& ui,
                                     std::function<bool()> busy)
    : window_(window), document_(document),
      links_(std::make_unique<ExternalEdits>(document, ui, std::move(busy))),
      mnuGFXEditExternal(NamedChild<QAction>(window, "mnuGFXEditExternal")),
      mnuGFXStopExternal(NamedChild<QAction>(window, "mnuGFXStopExternal")) {
    links_->setEditorCommand(ProgramSettings().value(CommandKey).toString());
    followState();
}

// Defined here because unique_ptr needs the complete ExternalEdits type to delete it, and the
// header only declares that type.
ExternalEditItems::~ExternalEditItems() = default;

void ExternalEditItems::editInExternalEditor() {
    const int position = document_.selectedGraphic();
    if (position >= 0)
        links_->open(position);
}

void ExternalEditItems::stopExternalEdits() {
    links_->stopAll();
}

void ExternalEditItems::chooseEditorCommand() {
    const std::optional<QString> command = askCommand
                                               ? askCommand(links_->editorCommand())
                                               : AskForCommand(&window_, links_->editorCommand());
    // Cancelled: both the links and the stored setting keep the old command.
    if (!command)
        return;
    links_->setEditorCommand(*command);
    ProgramSettings().setValue(CommandKey, *command);
}

void ExternalEditItems::followState() {
    mnuGFXEditExternal->setEnabled(document_.selectedGraphic() >= 0);
    mnuGFXStopExternal->setEnabled(links_->linkCount() > 0);
}

} // namespace tessaline
