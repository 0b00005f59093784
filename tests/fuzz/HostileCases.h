#pragma once

#include "formats/Bytes.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tessaline::hostile {

enum class InputKind {
    SectionFile, // loaded with "&Load File": firmware image, bare container or bare stream
    PictureFile, // imported with "Load Graphic"
};

// One crafted input and what each layer must make of it.
struct HostileCase {
    std::string Name;
    InputKind Kind = InputKind::SectionFile;
    Bytes (*Make)() = nullptr;
    // The core's reading, as CoreOutcome words it.
    std::string Core;
    // The boxes the document shows, in order, as RecordingInterface words them.
    std::string Messages;
    // The command-line tool's "info": exit status and a part of its stderr ("" for none).
    int CliStatus = 0;
    std::string CliStderr;
    // Inputs that take long to read (tens of megabytes inflated) are made by the tests but
    // kept out of the seed corpus, where every mutation would pay for them again.
    bool Slow = false;
};

const std::vector<HostileCase>& HostileCases();

// A valid stream of three small graphics with a palette and a YTS block, the ground most
// cases break.
Bytes ValidStream();

} // namespace tessaline::hostile
