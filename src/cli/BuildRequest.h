#pragma once

#include "cli/CommandLine.h"

#include <QString>
#include <optional>

namespace tessaline::cli {

// What one build is asked to do: build's command line, which watch takes as well.
struct BuildRequest {
    QString file;
    QString paletteFile;    // empty without --palette
    QString graphicsFolder; // empty without --graphics
    QString sheet;          // empty without --sheet
    QString into;           // empty without --into
    QString out;
    bool compress = false;
    bool plain = false;
    bool allowSizeChange = false;
    bool existingColours = false;
    bool verbose = false;
};

// build's options (--graphics only when withGraphics: watch names its folder itself).
void AddBuildOptions(CommandLine& commandLine, bool withGraphics);
// The parsed command line into request (FILE its first positional; a graphicsFolder set
// beforehand is kept). Returns the usage-error status when the options do not go together.
std::optional<int> ReadBuildRequest(const CommandLine& commandLine, BuildRequest& request);
// One build as build runs it, its messages on stderr; returns its exit status.
int RunBuildRequest(const BuildRequest& request, const CommandLine& commandLine);

} // namespace tessaline::cli
