/*
 * Drawing is passed to the attached document; with none attached, nothing happens.
 */
#include "document/HeadlessInterface.h"

#include "document/Document.h"

namespace tessaline {

void HeadlessInterface::drawSelectedGraphic() {
    if (document_ != nullptr)
        document_->showSelectedGraphic();
}

} // namespace tessaline
