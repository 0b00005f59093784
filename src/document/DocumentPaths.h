#pragma once

#include <QString>

namespace tessaline {

// Where the document came from and where its outputs go. Folders end in "/"; an emptied
// ToolFolder or ResourceFolder simply drops that level from every output path, for the rest
// of the run.
struct DocumentPaths {
    QString WorkFolder; // of the file last chosen for loading or insertion
    QString BaseName;   // that file's name, cut
    QString ToolFolder = QStringLiteral("Tessaline/");
    QString ResourceFolder = QStringLiteral("Ressource/");
    QString PaletteFolder = QStringLiteral("Pallete/");
    QString PictureFolder = QStringLiteral("Picture/");
    QString VersionText = QStringLiteral("0.6");
    // The file last chosen for loading, also when its load then failed: an output that would
    // land on it asks first.
    QString ReadFilePath;

    QString toolOutputFolder() const { return WorkFolder + ToolFolder; }
    QString resourceOutputFolder() const { return toolOutputFolder() + ResourceFolder; }
    QString paletteOutputFolder() const { return resourceOutputFolder() + PaletteFolder; }
    QString pictureOutputFolder() const { return resourceOutputFolder() + PictureFolder; }
    // "&Extract Tessaline": WorkFolder + ToolFolder + BaseName + ".GUI".
    QString extractedStreamPath() const { return toolOutputFolder() + BaseName + ".GUI"; }
    // Compile's copy of the stream it built.
    QString testCopyPath() const { return WorkFolder + QStringLiteral("TEssaline_TEST.GUI"); }
    QString insertedFirmwarePath() const { return WorkFolder + BaseName + "_NEW_GUI.bin"; }
    QString guiFilePath() const { return WorkFolder + BaseName + " New TEssaline.GUI"; }
};

// Creates the output levels one at a time, each only when missing: WorkFolder + ToolFolder,
// then with ResourceFolder, then with lastLevel. A level that cannot be made is not reported:
// the save that follows fails instead.
void CreateOutputLevels(const DocumentPaths& paths, const QString& lastLevel);

} // namespace tessaline
