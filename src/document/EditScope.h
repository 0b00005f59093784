#pragma once

#include <QString>

namespace tessaline {

class Document;

// Makes every palette and graphic change of the document while it lives one undo step named
// text; nothing is pushed when nothing changed. Scopes nest: only the outermost counts, so a
// command can gather several verbs into one step. A scope left by an exception still pushes
// what changed, so that it can be undone. Its end never throws (Document::endEdit): memory
// running out for the step empties the history and leaves the edit made.
class EditScope {
public:
    EditScope(Document& document, const QString& text);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    Document& document_;
};

} // namespace tessaline
