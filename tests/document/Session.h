#pragma once

#include "document/Document.h"
#include "document/ScriptedInterface.h"
#include "formats/Bytes.h"
#include "support/PictureOf.h"
#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace tessaline::testing {

// Every document test builds its inputs with the shared test support.
using namespace testsupport;

// One document with its scripted interface and a private folder.
struct Session {
    ScriptedInterface ui;
    Document doc{ui, ui, ui};
    QTemporaryDir dir;

    Session() { ui.attach(&doc); }

    QString path(const QString& name) const { return dir.path() + QStringLiteral("/") + name; }
    // Writes the bytes below the folder (creating sub-folders) and returns the full path.
    QString write(const QString& name, ByteView bytes) const;
    QString writePicture(const QString& name, const QImage& picture, const char* format) const;
    Bytes read(const QString& name) const;
    bool exists(const QString& name) const;

    // Commands as the window runs them: failures become error boxes.
    bool run(const std::function<void()>& command);
    bool load(const QString& name);
};

} // namespace tessaline::testing
