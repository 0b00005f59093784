#include "BenchInputs.h"

#include "formats/SectionContainer.h"

#include <map>
#include <memory>

namespace tessaline::bench {

namespace {

using testsupport::SectionOptions;
using testsupport::SyntheticSection;

SyntheticSection MakeCase(std::size_t index) {
    switch (index) {
    case 0:
        return testsupport::MakeFullSlotSection({.Seed = 2007});
    case 1:
        return testsupport::MakeSection({.Seed = 709, .GraphicCount = 40});
    default:
        return testsupport::MakeSection({.Seed = 97, .GraphicCount = 6});
    }
}

SectionInput MakeInput(std::size_t index) {
    SectionInput input;
    input.Section = MakeCase(index);
    input.Stream = testsupport::BuildSectionStream(input.Section);
    input.Body = ReadContainer(BuildSlot(input.Stream, true)).Body;
    for (const TGFX& g : input.Section.Graphics)
        input.PixelBytes += g.PixelCount;
    return input;
}

} // namespace

const std::vector<std::string>& SectionCaseNames() {
    static const std::vector<std::string> names{"FullSlot", "Medium", "Small"};
    return names;
}

const SectionInput& SectionCase(std::size_t index) {
    static std::map<std::size_t, std::unique_ptr<SectionInput>> built;
    auto& slot = built[index];
    if (!slot)
        slot = std::make_unique<SectionInput>(MakeInput(index));
    return *slot;
}

} // namespace tessaline::bench
