#pragma once

#include "document/Prompts.h"

#include <QString>
#include <QStringList>
#include <string>

namespace tessaline::hostile {

// Keeps every box the document shows, as "info: ...", "error: ...", "warning: ..." or "plain: ...",
// and answers questions with Yes.
class RecordingInterface : public Prompts {
public:
    void showInformation(const QString& text) override { record("info: " + text); }
    void showError(const QString& text) override { record("error: " + text); }
    void showWarning(const QString& text) override { record("warning: " + text); }
    void showPlainMessage(const QString& text) override { record("plain: " + text); }
    bool askConfirmation(const QString& text) override {
        record("question: " + text);
        return true;
    }
    bool askWarning(const QString& text) override {
        record("warning question: " + text);
        return true;
    }

    // The boxes in order, joined by " | "; a box shown n > 1 times in a row reads "text xn".
    std::string summary() const;
    void clear() { boxes_.clear(); }

private:
    void record(const QString& box) { boxes_.append(box); }

    QStringList boxes_;
};

} // namespace tessaline::hostile
