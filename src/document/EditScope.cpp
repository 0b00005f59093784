/*
 * Begins the document's edit on construction and ends it on destruction, exceptions included.
 */
#include "document/EditScope.h"

#include "document/Document.h"

namespace tessaline {

EditScope::EditScope(Document& document, const QString& text) : document_(document) {
    document_.beginEdit(text);
}

EditScope::~EditScope() {
    document_.endEdit();
}

} // namespace tessaline
