#include "ui/RecentFiles.h"

#include "ui/ProgramSettings.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace tessaline {

namespace {

const QString SettingKey = QStringLiteral("RecentFiles");

// One spelling per file, so that loading it again moves it instead of adding it twice.
QString Normalised(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

RecentFiles::RecentFiles(QMenu& menu, std::function<void(const QString&)> open)
    : menu_(menu), open_(std::move(open)) {
    files_ = ProgramSettings().value(SettingKey).toStringList().mid(0, MaxFiles);
    files_.removeAll(QString());
    rebuildMenu();
}

QString RecentFiles::EntryText(int position, const QString& path) {
    return QStringLiteral("&%1 %2")
        .arg(position + 1)
        .arg(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void RecentFiles::add(const QString& path) {
    const QString file = Normalised(path);
    files_.removeAll(file);
    files_.prepend(file);
    while (files_.size() > MaxFiles)
        files_.removeLast();
    changed();
}

void RecentFiles::remove(const QString& path) {
    if (files_.removeAll(Normalised(path)) > 0)
        changed();
}

void RecentFiles::clear() {
    files_.clear();
    changed();
}

void RecentFiles::changed() {
    ProgramSettings().setValue(SettingKey, files_);
    rebuildMenu();
}

void RecentFiles::rebuildMenu() {
    // The menu changes while one of its own items is being handled (a load from the list, a
    // clearing): the old items go once that handler has returned.
    for (QAction* old : menu_.actions()) {
        menu_.removeAction(old);
        if (old->parent() == &menu_)
            old->deleteLater();
    }
    for (int i = 0; i < files_.size(); ++i) {
        QAction* entry = menu_.addAction(EntryText(i, files_[i]));
        entry->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i + 1));
        const QString file = files_[i];
        connect(entry, &QAction::triggered, this, [this, file] { open_(file); });
    }
    menu_.addSeparator()->setObjectName("N5");
    QAction* clearing = menu_.addAction(QStringLiteral("&Clear"));
    clearing->setObjectName("mnuClearRecent");
    clearing->setEnabled(!files_.isEmpty());
    connect(clearing, &QAction::triggered, this, [this] { clear(); });
    menu_.menuAction()->setEnabled(!files_.isEmpty());
}

} // namespace tessaline
