#pragma once

// What the document harnesses share: a Qt application for the picture readers, a scratch
// file for the bytes under test, and an interface that answers like a user who says Yes.
#include "document/Prompts.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace tessaline::fuzz {

// Creates the application object once (offscreen unless a platform is set already).
void EnsureApplication();

// Writes the bytes to the process's scratch file and returns its path.
QString WriteScratchFile(const std::uint8_t* data, std::size_t size, const char* suffix);

// Answers every question with Yes and counts the boxes it was shown.
class ScriptedInterface : public Prompts {
public:
    void showInformation(const QString&) override { ++boxes; }
    void showError(const QString&) override { ++boxes; }
    void showWarning(const QString&) override { ++boxes; }
    void showPlainMessage(const QString&) override { ++boxes; }
    bool askConfirmation(const QString&) override {
        ++boxes;
        return true;
    }
    bool askWarning(const QString&) override {
        ++boxes;
        return true;
    }

    std::size_t boxes = 0;
};

} // namespace tessaline::fuzz
