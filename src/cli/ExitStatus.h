#pragma once

namespace tessaline::cli {

// What the tool's exit status tells a script.
enum ExitStatus : int {
    ExitSuccess = 0,    // no error message was shown
    ExitError = 1,      // an error message was shown; build wrote nothing
    ExitUsageError = 2, // the command line itself was wrong
    // 128 + the signal's number: an export or a write stopped by SIGINT (130), SIGTERM (143)
    // or SIGHUP (129), as a shell reports a program the signal ended.
    ExitSignalBase = 128,
};

// diff's own statuses, as diff(1) has them: a script asks whether two files differ, so
// "different" cannot also mean "failed".
enum DiffExitStatus : int {
    ExitDiffSame = 0,      // nothing differs
    ExitDiffDifferent = 1, // something does
    ExitDiffTrouble = 2,   // an error, or a wrong command line
};

} // namespace tessaline::cli
