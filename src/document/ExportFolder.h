#pragma once

#include "document/Durability.h"
#include "document/ExportRecord.h"

#include <QString>
#include <QStringList>
#include <chrono>

namespace tessaline {

// One export's hold on its output folder, for as long as it lives: an exclusive lock on the
// folder's ".tessaline.lock" (never removed, never followed when it is a link), so that two
// exports into one folder never mix their files; then, holding it, the removal of the
// temporaries a killed export left there; and the folder's export record.
//
// The lock is waited for up to wait (the window waits not at all), then the export stops with
// Cannot write into "DIR": another export is writing there. A folder whose file system refuses
// locks is written without one and keeps its temporaries; a lock file that cannot be created
// at all is left to the export's own files to report.
class ExportFolder {
public:
    static const QString LockName;

    // folder ends in "/".
    ExportFolder(const QString& folder, std::chrono::milliseconds wait,
                 Durability& durability = SystemDurability());
    ~ExportFolder();
    ExportFolder(const ExportFolder&) = delete;
    ExportFolder& operator=(const ExportFolder&) = delete;

    const QString& path() const { return folder_; }
    bool locked() const { return lock_ >= 0; }
    int staleTemporariesRemoved() const { return staleRemoved_; }
    ExportRecord& record() { return record_; }
    Durability& durability() { return durability_; }

    // Of these names, those that someone changed since an export wrote them.
    QStringList changedFiles(const QStringList& names) const;

    // Whether an export holds a folder now, in this process.
    static bool AnyHeld() { return held_ > 0; }

private:
    void lock(std::chrono::milliseconds wait);
    void removeStaleTemporaries();

    QString folder_;
    Durability& durability_;
    int lock_ = -1;
    int staleRemoved_ = 0;
    ExportRecord record_;
    static int held_;
};

// "3 pictures were changed since they were exported (Im_ID_512.png, Im_ID_513.png,
// Im_ID_514.png, …)", the first three named; with a folder, "3 pictures in "FOLDER" were …".
// "1 file was changed since it was exported (…)" where one is not a picture.
QString ChangedFilesText(const QStringList& changed, const QString& folder = QString());
// "them", or "it" for one file: what a question about them replaces.
QString ChangedFilesPronoun(const QStringList& changed);

} // namespace tessaline
