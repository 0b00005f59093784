#include "document/GraphicFiles.h"

#include "document/RunCommand.h"

#include <optional>

namespace tessaline {

GraphicFilesWritten
WriteGraphicFiles(Document& document, UserInterface& ui,
                  const std::function<OutputFile(const TGFX&, const QString&)>& fileOf) {
    CreateOutputLevels(document.paths(), document.paths().PictureFolder);
    GraphicFilesWritten written{document.paths().pictureOutputFolder()};
    const QString& folder = written.Folder;
    const int count = document.graphics().count();
    int position = 0;
    WriteOutputFiles([&]() -> std::optional<OutputFile> {
        while (position < count) {
            ui.processPendingEvents();
            if (position >= document.graphics().count())
                return std::nullopt;
            const TGFX& graphic = document.graphics().at(position++);
            if (HasNoPixel(graphic))
                continue;
            std::optional<OutputFile> file;
            if (RunCommand(ui, [&] { file = fileOf(graphic, folder); })) {
                ++written.Count;
                return file;
            }
        }
        return std::nullopt;
    });
    return written;
}

} // namespace tessaline
