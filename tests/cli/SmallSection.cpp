/*
 * Builds by hand the small section whose numbers tests compare with the tool's output.
 */
#include "SmallSection.h"

#include "support/SectionBuilder.h"
#include "support/TestPalettes.h"

namespace tessaline::clitest {

SmallSection MakeSmallSection() {
    using testsupport::Raw;
    SmallSection section;
    // Has to come first, as it sets all entries; 0, 1 and 3 are then set apart.
    section.Palette.fill(Raw(128, 0, 128, 0xFF));
    section.Palette[0] = Raw(16, 128, 128, 0);
    section.Palette[1] = Raw(235, 128, 128, 0xFF);
    section.Palette[3] = Raw(16, 128, 128, 0xFF);
    section.Graphics.push_back(testsupport::FilledGraphic(0x10, 4, 1, 2));
    section.Graphics.push_back(testsupport::FilledGraphic(65623, 5, 2, 1));
    return section;
}

} // namespace tessaline::clitest
