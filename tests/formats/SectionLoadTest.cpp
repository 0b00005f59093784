/*
 * Checks what LoadSection reports for a file: its kind, the marker's offset, the stream inside it,
 * whether that was compressed, and the inflation error if there was one. A table of files made
 * from one shared SectionBuilder drives the load. SectionStreamOf is then checked as the short way
 * to the same stream, which throws the error that LoadSection only records.
 */
#include "formats/Error.h"
#include "formats/SectionFile.h"
#include "support/SectionBuilder.h"
#include "support/TestBytes.h"
#include "support/TestPalettes.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tessaline {
namespace {

using namespace testsupport;

// Files and expected streams both come from this one builder, so repeated calls to stream() must
// give equal bytes.
const SectionBuilder Section = SectionBuilder().graphics(2).palette(GreyPalette(7));

// A zlib stream cut short: it inflates to nothing but zlib's "buffer error".
Bytes CutZlibStream() {
    Bytes cut = Zlib(Section.stream());
    // The first half keeps the zlib header but loses the end of the data and the checksum behind
    // it, so inflation runs out of input.
    cut.resize(cut.size() / 2);
    return cut;
}

TEST(LoadSection, TellsTheKindTheHeaderAndTheStreamOfEveryFile) {
    // A marker at offset 0 makes a bare container, while bytes before it (300, 7 or 5 here) make a
    // firmware image. A bare stream has no marker, and its leading junk stays part of the stream.
    // When inflation fails, the stream is empty and the file does not count as compressed.
    const struct {
        const char* what;
        Bytes file;
        SectionFileKind kind;
        std::size_t marker;
        Bytes stream;
        bool compressed;
        std::optional<std::string> failure;
    } cases[] = {
        {"nothing", FromText("no section here"), SectionFileKind::NoSection, 0, {}, false, {}},
        {"bare stream",
         Concat(FromText("junk"), Section.stream()),
         SectionFileKind::BareStream,
         0,
         Concat(FromText("junk"), Section.stream()),
         false,
         {}},
        {"plain bare container",
         Section.container(false),
         SectionFileKind::BareContainer,
         0,
         Section.stream(),
         false,
         {}},
        {"compressed firmware",
         Section.firmware(true, 300),
         SectionFileKind::FirmwareImage,
         300,
         Section.stream(),
         true,
         {}},
        {"plain firmware",
         Section.firmware(false, 7),
         SectionFileKind::FirmwareImage,
         7,
         Section.stream(),
         false,
         {}},
        {"body cut short",
         Concat(Bytes(5, 0xAA), ContainerWith(CutZlibStream())),
         SectionFileKind::FirmwareImage,
         5,
         {},
         false,
         "buffer error"},
        {"body not zlib",
         ContainerWith(Bytes(40, 0xA5)),
         SectionFileKind::BareContainer,
         0,
         {},
         false,
         "data error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SectionLoad load = LoadSection(c.file);
        EXPECT_EQ(load.File.Kind, c.kind);
        EXPECT_EQ(load.File.MarkerOffset, c.marker);
        EXPECT_EQ(load.Stream, c.stream);
        EXPECT_EQ(load.WasCompressed, c.compressed);
        EXPECT_EQ(load.InflateFailure, c.failure);
        // The body went into the stream; the header stays, also when the body did not inflate.
        EXPECT_TRUE(load.File.Container.Body.empty());
        const bool container =
            c.kind == SectionFileKind::FirmwareImage || c.kind == SectionFileKind::BareContainer;
        // Without a container the header keeps its empty values: no name and size 0.
        EXPECT_EQ(load.File.Container.Name, container ? "Tessaline" : "");
        EXPECT_EQ(load.File.Container.Size != 0, container);
    }
}

TEST(SectionStreamOf, GivesTheLoadsStreamAndThrowsItsInflationFailure) {
    EXPECT_EQ(SectionStreamOf(Section.firmware(true)), Section.stream());
    EXPECT_EQ(SectionStreamOf(FromText("no section here")), Bytes());
    try {
        SectionStreamOf(ContainerWith(CutZlibStream()));
        // Reached only when nothing was thrown; without it the test would pass in that case.
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "buffer error");
    }
}

} // namespace
} // namespace tessaline
