#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

namespace tessaline {

// File > "Open &Recent": the last files whose load found a section, newest first, each once,
// then "&Clear". The list is the one setting the program keeps (QSettings); it is read when
// the window opens and written on every change.
class RecentFiles : public QObject {
public:
    static constexpr int MaxFiles = 8;

    // open runs when an entry is chosen, with the entry's path.
    RecentFiles(QMenu& menu, std::function<void(const QString&)> open);

    const QStringList& files() const { return files_; }
    // Puts the file first, taking it out from further down.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

    // The entry's caption: its number as mnemonic, then the path with "&" shown as itself.
    static QString EntryText(int position, const QString& path);

private:
    void changed();
    void rebuildMenu();

    QMenu& menu_;
    std::function<void(const QString&)> open_;
    QStringList files_;
};

} // namespace tessaline
