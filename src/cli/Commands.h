#pragma once

#include <QStringList>
#include <chrono>

namespace tessaline::cli {

// Each command takes the arguments that follow its name and returns the exit status.
int RunInfo(const QStringList& arguments);
int RunExport(const QStringList& arguments);
// The same export, waiting up to lockWait for a folder another export holds; the program's
// own wait, RunExport's, is 10 s.
int RunExportWaiting(const QStringList& arguments, std::chrono::milliseconds lockWait);
int RunBuild(const QStringList& arguments);
// Exports the graphics to a folder, then builds again after every save there; ends on Ctrl+C.
int RunWatch(const QStringList& arguments);
int RunPalette(const QStringList& arguments);
// Exit status as diff(1)'s (ExitDiffSame, ExitDiffDifferent, ExitDiffTrouble).
int RunDiff(const QStringList& arguments);
int RunPatch(const QStringList& arguments);
int RunApply(const QStringList& arguments);
int RunPack(const QStringList& arguments);
// Exit status as diff's: ExitDiffSame when everything applied, ExitDiffDifferent on conflicts,
// ExitDiffTrouble on an error or a wrong command line.
int RunPackApply(const QStringList& arguments);

} // namespace tessaline::cli
