#pragma once

#include "document/Prompts.h"

namespace tessaline::bench {

// The boxes of a measured run go nowhere, and each question is answered as a closed box would
// answer it: a question No, the size warning on, a mod pack's conflicts Cancel.
class QuietPrompts : public Prompts {
public:
    void showInformation(const QString&) override {}
    void showError(const QString&) override {}
    void showWarning(const QString&) override {}
    bool askConfirmation(const QString&) override { return false; }
    bool askWarning(const QString&) override { return true; }
    void showPlainMessage(const QString&) override {}
};

} // namespace tessaline::bench
