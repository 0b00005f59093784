#pragma once

#include <QStringList>

namespace tessaline::cli {

// Each command takes the arguments that follow its name and returns the exit status.
int RunInfo(const QStringList& arguments);
int RunExport(const QStringList& arguments);
int RunBuild(const QStringList& arguments);
int RunPalette(const QStringList& arguments);

} // namespace tessaline::cli
