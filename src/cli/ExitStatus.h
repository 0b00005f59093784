#pragma once

namespace tessaline::cli {

// What the tool's exit status tells a script.
enum ExitStatus : int {
    ExitSuccess = 0,    // no error message was shown
    ExitError = 1,      // an error message was shown; build wrote nothing
    ExitUsageError = 2, // the command line itself was wrong
    // 128 + the signal's number: an export stopped by SIGINT (130), SIGTERM (143) or SIGHUP
    // (129), as a shell reports a program the signal ended.
    ExitSignalBase = 128,
};

} // namespace tessaline::cli
