#pragma once

#include "document/UserInterface.h"

namespace tessaline {

class Document;

// An interface without a window: it answers every box as if it were closed (a question is
// No, a warning goes on), cancels every dialog, keeps the list selection the program sets,
// and "draws" by updating the attached document's position and graphic labels. The
// command-line tool and the tests derive from it and override what they need.
class HeadlessInterface : public UserInterface {
public:
    void attach(Document* document) { document_ = document; }

    void showInformation(const QString&) override {}
    void showError(const QString&) override {}
    void showWarning(const QString&) override {}
    bool askConfirmation(const QString&) override { return false; }
    bool askWarning(const QString&) override { return true; }
    void showPlainMessage(const QString&) override {}
    bool askToApplyOthers(const QString&) override { return false; }

    std::optional<QString> chooseFirmwareFile() override { return std::nullopt; }
    std::optional<QString> choosePictureFile() override { return std::nullopt; }
    std::optional<QString> chooseFolder() override { return std::nullopt; }
    std::optional<DisplayColour> chooseColour(DisplayColour) override { return std::nullopt; }
    std::optional<QString> choosePaletteFileToWrite() override { return std::nullopt; }
    std::optional<QString> choosePaletteFileToRead() override { return std::nullopt; }
    std::optional<QString> chooseModPackFile() override { return std::nullopt; }
    std::optional<QString> chooseFileToSaveAs(bool) override { return std::nullopt; }
    std::optional<QString> choosePatchFileToWrite() override { return std::nullopt; }
    std::optional<QString> chooseModPackFileToWrite() override { return std::nullopt; }
    std::optional<QString> chooseSheetFile() override { return std::nullopt; }

    void labelChanged(Label, const QString&) override {}
    void captionChanged(const QString&) override {}
    void compressionIndicatorChanged(bool) override {}
    void enabledChanged(Control, bool) override {}
    void transparentCheckBoxTicked(bool) override {}
    void swatchChanged(int, DisplayColour, const QString&) override {}
    void transparentSampleChanged(DisplayColour, int) override {}
    void importPictureChanged(const QImage&) override {}

    void graphicListCleared() override {
        lines_ = 0;
        selected_ = -1;
    }
    void graphicListLineAdded(const QString&) override { ++lines_; }
    void selectGraphicListLine(int position) override {
        selected_ = position >= 0 && position < lines_ ? position : -1;
    }
    int selectedGraphicListLine() const override { return selected_; }
    void drawSelectedGraphic() override;

    bool isGraphicsPageShowing() const override { return true; }
    void focusGraphicList() override {}
    void processPendingEvents() override {}

protected:
    Document* document() const { return document_; }

private:
    Document* document_ = nullptr;
    int lines_ = 0;
    int selected_ = -1;
};

} // namespace tessaline
