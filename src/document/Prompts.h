#pragma once

#include "image/DisplayColour.h"

#include <QString>
#include <optional>

namespace tessaline {

// The two entries of Draw > "&Replace Entry…".
struct EntryReplacement {
    int From = 0;
    int To = 0;
};

// What the commands ask the user, and the boxes they show: the window answers with message
// boxes and dialogs, the command-line tool on its own, the tests from a script. Every face
// shows the boxes and answers the questions; a face without dialogs leaves them out, and each
// then counts as cancelled. Nothing here knows about widgets; a new question or dialog goes
// here.
class Prompts {
public:
    virtual ~Prompts() = default;

    // Modal boxes. Information and error boxes have one button, Yes.
    virtual void showInformation(const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    // A warning that asks nothing: one button, Yes.
    virtual void showWarning(const QString& text) = 0;
    // Yes/No question; closing the box counts as No.
    virtual bool askConfirmation(const QString& text) = 0;
    // Warning with Yes and No; returns whether to go on. Only No stops: closing goes on.
    virtual bool askWarning(const QString& text) = 0;
    // The one plain box with an OK button.
    virtual void showPlainMessage(const QString& text) = 0;
    // Whether to drop edits no output has written: a Yes/No question like the others, kept
    // apart so that a face can answer it on its own terms.
    virtual bool askToDiscardEdits(const QString& text) { return askConfirmation(text); }
    // Whether to replace what cannot be had back: the loaded file, or exported files someone
    // changed since. A Yes/No question whose default answer is No.
    virtual bool askToReplace(const QString& text) { return askConfirmation(text); }
    // The items of a mod pack that conflict with the loaded section are listed: "Apply the
    // Others" (true) or "Cancel", which is the default and what closing the box means.
    virtual bool askToApplyOthers(const QString& text) { return askConfirmation(text); }
    // What a command did, one item a line, ended by its result: an information box, which a
    // face may lay out for many lines.
    virtual void showReport(const QString& text) { showInformation(text); }

    // Dialogs; nullopt when cancelled.
    virtual std::optional<QString> chooseFirmwareFile() { return std::nullopt; }
    virtual std::optional<QString> choosePictureFile() { return std::nullopt; }
    // A folder of pictures (Graphics > "Load &Folder…").
    virtual std::optional<QString> chooseFolder() { return std::nullopt; }
    virtual std::optional<DisplayColour> chooseColour(DisplayColour /*preset*/) {
        return std::nullopt;
    }
    // A palette file (.gpl, .pal, .act, .hex or .png) to write and one to read.
    virtual std::optional<QString> choosePaletteFileToWrite() { return std::nullopt; }
    virtual std::optional<QString> choosePaletteFileToRead() { return std::nullopt; }
    // A mod pack (.tessmod) to read.
    virtual std::optional<QString> chooseModPackFile() { return std::nullopt; }
    // Save dialogs: the file Save As writes, of the loaded file's kind (a firmware image, or
    // a section file); a BPS patch (.bps); a mod pack (.tessmod).
    virtual std::optional<QString> chooseFileToSaveAs(bool /*firmwareImage*/) {
        return std::nullopt;
    }
    virtual std::optional<QString> choosePatchFileToWrite() { return std::nullopt; }
    virtual std::optional<QString> chooseModPackFileToWrite() { return std::nullopt; }
    // A sprite sheet's JSON (.json) to read.
    virtual std::optional<QString> chooseSheetFile() { return std::nullopt; }
    // Draw > "&Replace Entry…": the entry whose pixels change and the entry they take, each
    // 0 to 255, offered first as from and to.
    virtual std::optional<EntryReplacement> chooseEntryReplacement(int /*from*/, int /*to*/) {
        return std::nullopt;
    }

    // Lets pending window events run while a long command works, so that the user can act in
    // between. A face without an event loop has nothing to let through.
    virtual void processPendingEvents() {}
};

} // namespace tessaline
