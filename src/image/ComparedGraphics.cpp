#include "image/ComparedGraphics.h"

#include <utility>

namespace tessaline {

ComparedGraphics::ComparedGraphics(TTGFX other) : other_(std::move(other)) {
    const std::vector<std::size_t> occurrences = Occurrences(other_);
    for (std::size_t k = 0; k < other_.size(); ++k)
        otherByKey_.emplace(GraphicKey{other_[k].ID, occurrences[k]}, k);
}

void ComparedGraphics::pair(GraphicSpan graphics) {
    occurrences_ = Occurrences(graphics);
}

bool ComparedGraphics::differs(int position, const TGFX& now, bool codeIsCurrent) const {
    if (position < 0 || static_cast<std::size_t>(position) >= occurrences_.size())
        return true;
    // The position only supplies the occurrence; the ID comes from now, so a changed ID would look
    // up another counterpart.
    const auto paired =
        otherByKey_.find(GraphicKey{now.ID, occurrences_[static_cast<std::size_t>(position)]});
    return paired == otherByKey_.end() ||
           GraphicsDiffer(now, other_[paired->second], codeIsCurrent);
}

} // namespace tessaline
