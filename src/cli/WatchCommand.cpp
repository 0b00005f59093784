#include "cli/BuildRequest.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "document/FileAccess.h"
#include "document/FileLimits.h"
#include "document/Interruption.h"
#include "document/Sha256.h"
#include "document/commands/StatusTexts.h"
#include "formats/Error.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>
#include <array>
#include <csignal>
#include <map>

namespace tessaline::cli {

namespace {

// How long a folder must stay unchanged before it is built from, so that a picture still
// being written is not read; and how often the wait looks for Ctrl+C.
constexpr int SettleMilliseconds = 200;
constexpr int SignalPollMilliseconds = 100;

constexpr std::array<int, 3> StoppingSignals{SIGINT, SIGTERM, SIGHUP};

// Written from a signal handler: nothing but a plain store of this type is safe there.
volatile std::sig_atomic_t StopSignal = 0;

extern "C" void RecordStop(int signal) {
    StopSignal = signal;
    // The write under way, if any, stops before its rename (Interruption.h).
    RequestInterruption(signal);
}

// Ctrl+C, SIGTERM and SIGHUP are recorded for as long as it lives; a write catches them on its
// own meanwhile and gives them back after.
class StopSignals {
public:
    StopSignals() {
        StopSignal = 0;
        struct sigaction record {};
        record.sa_handler = RecordStop;
        sigemptyset(&record.sa_mask);
        record.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < StoppingSignals.size(); ++i)
            sigaction(StoppingSignals[i], &record, &previous_[i]);
    }
    ~StopSignals() {
        for (std::size_t i = 0; i < StoppingSignals.size(); ++i)
            sigaction(StoppingSignals[i], &previous_[i], nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    std::array<struct sigaction, StoppingSignals.size()> previous_{};
};

// The files a build reads besides FILE: the pictures of the folder, and the --palette file.
QStringList InputsOf(const QString& folder, const BuildRequest& request) {
    QStringList inputs;
    const auto AddPictures = [&](const QString& in, const QStringList& patterns) {
        for (const QString& name : QDir(in).entryList(patterns, QDir::Files))
            inputs << in + name;
    };
    AddPictures(folder, {QStringLiteral("Im_ID_*.png"), QStringLiteral("Im_ID_*.bmp")});
    if (!request.paletteFile.isEmpty())
        inputs << QFileInfo(request.paletteFile).absoluteFilePath();
    return inputs;
}

// Each input by its SHA-256: a change that leaves them as they were (an editor's backup, a lock
// file) needs no build.
std::map<QString, QByteArray> HashesOf(const QStringList& inputs) {
    std::map<QString, QByteArray> hashes;
    for (const QString& path : inputs) {
        try {
            hashes[path] = Sha256(ReadWholeFile(path, MaxEditedPictureBytes));
        } catch (const Error&) {
            hashes[path] = QByteArray(); // unreadable now: the build says why
        }
    }
    return hashes;
}

void WatchInputs(QFileSystemWatcher& watcher, const QStringList& inputs) {
    // A file replaced by a rename is a new file: its folder's change brings it here again.
    const QStringList files = watcher.files();
    const QStringList folders = watcher.directories();
    const QSet<QString> watchedFiles(files.begin(), files.end());
    QSet<QString> watchedFolders(folders.begin(), folders.end());
    QStringList added;
    for (const QString& input : inputs) {
        const QString folder = QFileInfo(input).absolutePath();
        if (!watchedFolders.contains(folder)) {
            watchedFolders.insert(folder);
            added << folder;
        }
        if (!watchedFiles.contains(input) && QFileInfo::exists(input))
            added << input;
    }
    if (!added.isEmpty())
        watcher.addPaths(added);
}

} // namespace

int RunWatch(const QStringList& arguments) {
    CommandLine commandLine(
        QStringLiteral("watch"),
        QStringLiteral("FILE DIR [--palette PALFILE] [--into FIRMWARE] [--compress | --plain] "
                       "[--allow-size-change] [--existing-colours] [--verbose] [--force] -o OUT"),
        QStringLiteral(
            "Exports every graphic of FILE to DIR as a palette PNG (as \"export --indexed\"),\n"
            "then watches DIR: after every save there or of the --palette file (once it has\n"
            "stayed unchanged for 200 ms), OUT is built as \"build FILE --graphics DIR -o OUT\"\n"
            "builds it, with the same options, rules and messages. A build that fails prints\n"
            "its error, leaves OUT as it was, and watching goes on; the next save tries again.\n"
            "--sheet is refused: DIR holds a picture of every graphic, which a sheet would name\n"
            "a second time. Pictures of DIR changed since an earlier export stop the watch\n"
            "before anything is written, unless --force replaces them.\n"
            "\n"
            "Ctrl+C between builds ends the watch with status 0. During the export or a build\n"
            "it stops it as it stops those commands: the temporaries removed, OUT as it was,\n"
            "status 130."));
    commandLine.addPositional(QStringLiteral("FILE"), QStringLiteral("The file to load."));
    commandLine.addPositional(QStringLiteral("DIR"), QStringLiteral("The folder of pictures."));
    AddBuildOptions(commandLine, false);
    const QString force = QStringLiteral("force");
    commandLine.addOption(
        {force, QStringLiteral("Replace pictures of DIR changed since an export wrote them.")});
    if (const auto status = commandLine.parse(arguments))
        return *status;
    if (commandLine.isSet(QStringLiteral("sheet")))
        return commandLine.usageError(QStringLiteral(
            "watch cannot take --sheet: DIR holds a picture of every graphic, which the sheet "
            "would name a second time."));
    BuildRequest request;
    request.graphicsFolder = commandLine.positional(1);
    if (const auto status = ReadBuildRequest(commandLine, request))
        return *status;
    const QString folder = QDir(request.graphicsFolder).absolutePath() + QStringLiteral("/");

    const StopSignals stopSignals;
    QStringList exportArguments{request.file, request.graphicsFolder, QStringLiteral("--indexed")};
    if (commandLine.isSet(force))
        exportArguments << QStringLiteral("--force");
    const int exported = RunExport(exportArguments);
    if (exported != ExitSuccess)
        return exported;
    if (StopSignal != 0)
        return ExitSignalBase + StopSignal;

    QFileSystemWatcher watcher;
    watcher.addPath(folder);
    WatchInputs(watcher, InputsOf(folder, request));
    std::map<QString, QByteArray> built = HashesOf(InputsOf(folder, request));
    QEventLoop loop;
    QTimer settle;
    settle.setSingleShot(true);
    settle.setInterval(SettleMilliseconds);
    const auto changed = [&] {
        WatchInputs(watcher, InputsOf(folder, request));
        settle.start();
    };
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &loop, changed);
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, changed);
    QObject::connect(&settle, &QTimer::timeout, &loop, [&] {
        // Ctrl+C that came before the settle ends the watch between builds.
        if (StopSignal != 0) {
            loop.exit(ExitSuccess);
            return;
        }
        std::map<QString, QByteArray> now = HashesOf(InputsOf(folder, request));
        if (now == built)
            return;
        const int status = RunBuildRequest(request, commandLine);
        // Only a build that wrote OUT counts its inputs as built: after a failure (a full disk,
        // a picture that cannot be read) the next save tries again, whatever it holds.
        if (status == ExitSuccess)
            built = std::move(now);
        // A signal during the build that the build itself did not stop on still ends the
        // watch as an interrupted build; so does a command line the file does not fit.
        if (StopSignal != 0 && status < ExitSignalBase) {
            ClearInterruption();
            loop.exit(ExitSignalBase + StopSignal);
            return;
        }
        if (status >= ExitSignalBase || status == ExitUsageError) {
            loop.exit(status);
            return;
        }
        if (status == ExitSuccess)
            PrintMessage(commands::WroteStatus(request.out));
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (StopSignal != 0)
            loop.exit(ExitSuccess);
    });
    poll.start(SignalPollMilliseconds);
    PrintMessage(QStringLiteral("Watching %1 for saves; Ctrl+C ends.").arg(folder));
    const int status = loop.exec();
    ClearInterruption();
    return status;
}

} // namespace tessaline::cli
