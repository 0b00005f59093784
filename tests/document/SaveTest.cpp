/*
 * Drives Save, Save As and the exports that follow them on real files in a session's folder, then
 * reads the files back to see what reached the disk. The usual path is to write a fixture, load
 * it, change a palette entry, run the command and compare files, boxes, statuses and available
 * controls. Answers and file choices are queued on the interface before the command that uses
 * them. The refusal tests also compare the earlier file's bytes and, where a temporary could
 * remain, the folder's listing. Two tests call the verified writers directly, without a command in
 * between.
 */
#include "document/BuildOutput.h"
#include "document/Durability.h"
#include "document/ModPackFiles.h"
#include "document/PatchFiles.h"
#include "document/Session.h"
#include "document/VerifiedWrite.h"
#include "document/commands/Commands.h"
#include "formats/Error.h"
#include "formats/SectionContainer.h"
#include "formats/SectionFile.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaline::testing {
namespace {

// The two values differ from each other and go to different entries, 3 and 4, so a reload shows
// whether both the first and the second Save reached the disk.
constexpr std::uint32_t EditedEntry = 0x00123456;
constexpr std::uint32_t SecondEdit = 0x00654321;

// The files of the folder, so that a failed write can be seen to leave no temporary behind.
QStringList FilesIn(const Session& s) {
    // Without QDir::Hidden a name starting with a dot would be missed. Sorting by name gives a
    // fixed order, so the list can be compared whole.
    return QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A file system that changes a file between its flush and its read back: every flushed file
// gets a byte more on disk than was written.
class CorruptingDurability : public PosixDurability {
public:
    // The stray byte goes in at offset st_size, just past the last byte: a file of 100 bytes gets
    // it at offset 100 and becomes 101 long. It is added before the real flush, so the flush
    // covers it too. A failure to add it is returned as an error number.
    int flushFile(int descriptor) override {
        struct stat status {};
        const std::uint8_t stray = 0xA5;
        if (::fstat(descriptor, &status) != 0 ||
            ::pwrite(descriptor, &stray, 1, status.st_size) != 1)
            return EIO;
        return PosixDurability::flushFile(descriptor);
    }
};

// One way a section can be stored on disk, with what Save and Save As are expected to make of it.
struct KindCase {
    const char* name;
    const char* file;
    // The name under which Save keeps the loaded bytes: "orig" goes before the extension, as in
    // fw.orig.bin, or at the end when there is none, as in stream.orig.
    const char* original;
    Bytes bytes;
    SectionFileKind savedKind;
    QString detail; // of the status, %1 the offset of the container in the loaded file
};

// The same section wrapped in three ways, so differences between the cases come from the wrapping
// and not from the content. The firmware's offset is taken from the fixture itself, which must
// therefore hold a container, or the dereference has no value.
std::vector<KindCase> KindCases() {
    const SectionBuilder section = SectionBuilder().graphics(2).palette(GreyPalette(7));
    const Bytes firmware = section.firmware(true);
    return {
        {"firmware image", "fw.bin", "fw.orig.bin", firmware, SectionFileKind::FirmwareImage,
         QString("only bytes inside the 65536-byte slot at offset %1 changed; verified")
             .arg(*LocateContainer(firmware))},
        {"short bare container", "slot.GUI", "slot.orig.GUI", section.container(false),
         SectionFileKind::BareContainer, "the 65536-byte slot alone; verified"},
        {"bare stream", "stream", "stream.orig", section.stream(), SectionFileKind::BareStream,
         "%1-byte stream; verified"},
    };
}

// Each kind goes through load, edit, Save, second edit, second Save and reload in one session. The
// order matters: the original must be compared after both Saves, and the reload must find both
// edits.
TEST(Save, WritesTheEditBackInTheFilesOwnKindAndKeepsTheOriginalOnce) {
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write(c.file, c.bytes);
        ASSERT_TRUE(s.load(c.file));
        s.ui.TakeBoxes(); // what the load said of the file
        EXPECT_FALSE(s.doc.view().isAvailable(Control::ExportPatch));
        s.doc.setRawEntry(3, EditedEntry);
        ASSERT_TRUE(s.run([&] { commands::Save(s.doc, s.ui); }));

        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(s.ui.Boxes.empty()) << s.ui.Boxes.front().Text.toStdString();
        const Bytes saved = s.read(c.file);
        EXPECT_EQ(ReadSectionFile(saved).Kind, c.savedKind);
        EXPECT_EQ(s.read(c.original), c.bytes);
        // For the bare stream %1 is still open, because its length is known only once the file is
        // saved. The firmware's %1 was filled in by KindCases, and the container's text has none.
        QString detail = c.detail;
        if (c.savedKind == SectionFileKind::BareStream)
            detail = detail.arg(saved.size());
        EXPECT_EQ(s.ui.Statuses.back(), QString("Saved %1 (%2)").arg(s.path(c.file), detail));
        // Save stands as Compile does afterwards, and what it wrote counts as written.
        EXPECT_TRUE(s.doc.view().isAvailable(Control::InsertInFirmware));
        // This was unavailable right after the load: it takes a written image to have something to
        // export.
        EXPECT_TRUE(s.doc.view().isAvailable(Control::ExportPatch));
        EXPECT_TRUE(s.doc.view().isAvailable(Control::ExportModPack));
        if (c.savedKind == SectionFileKind::FirmwareImage) {
            ASSERT_EQ(saved.size(), c.bytes.size());
            const std::size_t offset = *LocateContainer(c.bytes);
            // Bytes from offset up to, but not including, offset + SlotSize may change; all others
            // must match the loaded image. ASSERT stops at the first difference instead of
            // reporting thousands.
            for (std::size_t i = 0; i < saved.size(); ++i) {
                if (i < offset || i >= offset + SlotSize) {
                    ASSERT_EQ(saved[i], c.bytes[i]) << "at " << i;
                }
            }
        }
        // The file grows to a full slot even when the container loaded was shorter.
        if (c.savedKind == SectionFileKind::BareContainer) {
            EXPECT_EQ(saved.size(), SlotSize);
        }

        // A second Save keeps the first original: it is never written over.
        s.doc.setRawEntry(4, SecondEdit);
        ASSERT_TRUE(s.run([&] { commands::Save(s.doc, s.ui); }));
        EXPECT_EQ(s.read(c.original), c.bytes);

        ASSERT_TRUE(s.load(c.file));
        // No question about discarding changes means that the second Save left the document
        // counted as unchanged.
        EXPECT_TRUE(s.ui.DiscardQuestions.empty());
        EXPECT_EQ(s.doc.palette().RawPalette()[3], EditedEntry);
        EXPECT_EQ(s.doc.palette().RawPalette()[4], SecondEdit);
        // The reload finds the kept original again from the files on disk, so the link between the
        // two outlives the first load.
        EXPECT_EQ(s.doc.sourceFile().OriginalPath, s.path(c.original));
    }
}

// Save As leaves the loaded file alone, so no copy of it is kept beside it. Afterwards the
// document's path, work folder and base name all follow the target.
TEST(Save, AsWritesTheChosenFileWhichBecomesTheDocumentsFile) {
    for (const KindCase& c : KindCases()) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write(c.file, c.bytes);
        ASSERT_TRUE(s.load(c.file));
        s.ui.TakeBoxes();
        s.doc.setRawEntry(3, EditedEntry);
        const QString target = s.path("mods/modded");
        QDir().mkpath(s.path("mods"));
        s.ui.SaveAsChoices = {target};
        ASSERT_TRUE(s.run([&] { commands::SaveAs(s.doc, s.ui); }));

        EXPECT_TRUE(s.ui.Boxes.empty()) << s.ui.Boxes.front().Text.toStdString();
        // The interface is asked for a file once, and is told whether a firmware image is to be
        // written.
        EXPECT_EQ(s.ui.SaveAsKinds,
                  std::vector<bool>{c.savedKind == SectionFileKind::FirmwareImage});
        EXPECT_EQ(s.read(c.file), c.bytes);
        EXPECT_FALSE(s.exists(c.original));
        EXPECT_EQ(ReadSectionFile(s.read("mods/modded")).Kind, c.savedKind);
        EXPECT_EQ(s.ui.SavedFiles, std::vector<QString>{target});
        EXPECT_EQ(s.doc.sourceFile().Path, target);
        EXPECT_EQ(s.doc.paths().WorkFolder, s.path("mods/"));
        EXPECT_EQ(s.doc.paths().BaseName, "modded");
        EXPECT_TRUE(s.ui.Statuses.back().startsWith("Saved " + target + " ("));

        // Saving again writes the new file; the one loaded stays its original.
        s.doc.setRawEntry(4, SecondEdit);
        ASSERT_TRUE(s.run([&] { commands::Save(s.doc, s.ui); }));
        EXPECT_EQ(s.read(c.file), c.bytes);
        // The first plain Save after Save As makes no copy of the target, unlike the first Save
        // over a loaded file.
        EXPECT_FALSE(s.exists("mods/modded.orig"));
        ASSERT_TRUE(s.run([&] { commands::LoadFileAt(s.doc, s.ui, target); }));
        EXPECT_EQ(s.doc.palette().RawPalette()[4], SecondEdit);
    }
}

TEST(Save, RefusesWhatWouldNotLoadAsTheCompiledSectionAndWritesNothing) {
    // 256 × 300 is 76800 bytes, more than the 65536-byte slot, and pseudo-random so that
    // compression cannot bring it under the limit. The seed is fixed, so each run gets the same
    // picture.
    Bytes noise(std::size_t{256} * 300);
    std::uint32_t seed = 12345;
    for (std::uint8_t& byte : noise) {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 23 to 30 of the seed. The low bits of such a generator repeat after short
        // periods and would make the noise compressible.
        byte = static_cast<std::uint8_t>(seed >> 23);
    }
    const struct {
        const char* name;
        const char* file;
        Bytes bytes;
        std::function<void(Document&)> edit;
        QString reason;
    } cases[] = {
        {"slot that does not fit", "fw.bin",
         SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true),
         [&](Document& doc) {
             QImage picture(256, 300, QImage::Format_Grayscale8);
             for (int y = 0; y < picture.height(); ++y)
                 std::copy_n(noise.begin() + std::ptrdiff_t{256} * y, 256, picture.scanLine(y));
             ASSERT_TRUE(doc.putPictureInPlace(0, picture, true));
         },
         "does not fit its 65536 bytes slot!"},
        {"stream that would load as a container", "stream",
         SectionBuilder().graphics(2).palette(GreyPalette(7)).stream(),
         [](Document& doc) { doc.setRawEntry(5, 0x0001F10E); }, "0E F1 01 00"},
    };
    // The stream case sets entry 5 to 0x0001F10E, which is stored low byte first as 0E F1 01 00,
    // the bytes the refusal names.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const Bytes& bytes = c.bytes;
        s.write(c.file, bytes);
        ASSERT_TRUE(s.load(c.file));
        s.ui.TakeBoxes();
        c.edit(s.doc);
        EXPECT_FALSE(s.run([&] { commands::Save(s.doc, s.ui); }));
        ASSERT_EQ(s.ui.Boxes.size(), 1u) << s.ui.Statuses.back().toStdString();
        EXPECT_EQ(s.ui.Boxes[0].Kind, BoxKind::Error);
        EXPECT_TRUE(s.ui.Boxes[0].Text.contains(c.reason)) << s.ui.Boxes[0].Text.toStdString();
        EXPECT_EQ(s.read(c.file), bytes);
        // Only the loaded file is there: the refusal comes before an original is kept, and no
        // temporary is left.
        EXPECT_EQ(FilesIn(s), QStringList{c.file});
    }
}

// Overwriting the kept original would lose the only copy of the file as it was loaded, so Save As
// refuses that name even though the user chose it.
TEST(Save, RefusesToSaveAsOverTheKeptOriginal) {
    Session s;
    s.write("fw.bin", SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true));
    ASSERT_TRUE(s.load("fw.bin"));
    s.doc.setRawEntry(3, EditedEntry);
    ASSERT_TRUE(s.run([&] { commands::Save(s.doc, s.ui); }));
    const Bytes original = s.read("fw.orig.bin");

    s.ui.SaveAsChoices = {s.path("fw.orig.bin")};
    EXPECT_FALSE(s.run([&] { commands::SaveAs(s.doc, s.ui); }));
    // The count of one also shows that neither the load nor the first Save raised a box.
    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_EQ(s.ui.Boxes[0].Text,
              "\"fw.orig.bin\" keeps \"fw.bin\" as it was before it was saved: save to another "
              "file");
    EXPECT_EQ(s.read("fw.orig.bin"), original);
}

// An empty answer queue stands for a question closed without an answer, and must act as No.
TEST(Save, AsksBeforeSavingOverAFileChangedOnDiskWithNoAsTheDefault) {
    const Bytes loaded = SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true);
    const Bytes changed = SectionBuilder().graphics(3).palette(GreyPalette(5)).firmware(true);
    const Box question{BoxKind::Confirmation,
                       "\"fw.bin\" changed on disk since it was loaded. Save over it?"};
    const struct {
        const char* name;
        std::deque<bool> answers;
        bool saved;
    } cases[] = {{"closed", {}, false}, {"No", {false}, false}, {"Yes", {true}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write("fw.bin", loaded);
        ASSERT_TRUE(s.load("fw.bin"));
        s.doc.setRawEntry(3, EditedEntry);
        // Written after the load, with another section, so the file on disk no longer matches what
        // the document read.
        s.write("fw.bin", changed);
        s.ui.ConfirmationAnswers = c.answers;
        // Declining is not a failure: the command succeeds in all three cases, and only the files
        // and controls tell them apart.
        ASSERT_TRUE(s.run([&] { commands::Save(s.doc, s.ui); }));

        EXPECT_EQ(s.ui.Boxes, std::vector<Box>{question});
        EXPECT_EQ(s.read("fw.bin") == changed, !c.saved);
        // The original is kept only once the user agrees, so a No leaves the folder untouched.
        EXPECT_EQ(s.exists("fw.orig.bin"), c.saved);
        EXPECT_EQ(s.doc.view().isAvailable(Control::ExportPatch), c.saved);
    }
}

TEST(Save, AVerificationThatFailsKeepsTheEarlierFileAndLeavesNoTemporary) {
    Session s;
    const Bytes loaded = SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true);
    s.write("fw.bin", loaded);
    ASSERT_TRUE(s.load("fw.bin"));
    s.doc.setRawEntry(3, EditedEntry);
    CorruptingDurability corrupting;
    EXPECT_FALSE(s.run([&] { commands::Save(s.doc, s.ui, corrupting); }));

    ASSERT_EQ(s.ui.Boxes.size(), 1u);
    EXPECT_EQ(s.ui.Boxes[0].Text,
              QString("Cannot write \"fw.bin\": read back, it holds more than the %1 bytes "
                      "written; nothing was written")
                  .arg(loaded.size()));
    EXPECT_EQ(s.read("fw.bin"), loaded);
    // The original was already kept when the read back failed, so it stays beside the untouched
    // file. A refusal before writing leaves no such copy.
    EXPECT_EQ(FilesIn(s), (QStringList{"fw.bin", "fw.orig.bin"}));
    EXPECT_FALSE(s.doc.view().isAvailable(Control::ExportPatch));
}

TEST(VerifiedWrite, ACheckThatFailsOnTheBytesReadBackKeepsTheEarlierFile) {
    Session s;
    const Bytes earlier{1, 2, 3};
    const QString path = s.write("out.bin", earlier);
    const Bytes meant{4, 5, 6, 7};
    Bytes seen;
    // The check receives the bytes read back from disk. Copying them out before throwing proves
    // that it saw the full new content, and that its exception alone kept the earlier file in
    // place.
    EXPECT_THROW(WriteVerifiedFile(path, meant, LinkRule::Follow,
                                   [&](ByteView written) {
                                       seen.assign(written.begin(), written.end());
                                       throw Error("its section reads back as another stream");
                                   }),
                 Error);
    EXPECT_EQ(seen, meant);
    EXPECT_EQ(s.read("out.bin"), earlier);
    EXPECT_EQ(FilesIn(s), QStringList{"out.bin"});
}

// The check of a built image: it loads as its kind, its container where the slot was written,
// holding the stream compiled. Each way an image can fall short is refused by its reason.
TEST(VerifiedWrite, ABuiltImageMustLoadAsTheSectionCompiled) {
    const SectionBuilder section = SectionBuilder().graphics(2).palette(GreyPalette(7));
    const Bytes stream = section.stream();
    const Bytes other = SectionBuilder().graphics(3).palette(GreyPalette(5)).stream();
    const Bytes firmware = section.firmware(true);
    const SectionFile layout = ReadSectionFile(firmware);
    // Built once from the firmware fixture and shared by the cases, which differ only in what is
    // claimed about it.
    const BuiltImage image = ChooseBuildOutput(firmware, layout, stream, section.slot(true));
    const struct {
        const char* name;
        SectionFileKind kind;
        std::size_t offset;
        // A view into stream or other above, which must outlive the table.
        ByteView compiled;
        QString reason; // empty: the check passes
    } cases[] = {
        {"as built", image.Kind, image.SlotOffset, stream, ""},
        {"another stream", image.Kind, image.SlotOffset, other,
         "its Tessaline is not the one compiled"},
        {"another offset", image.Kind, image.SlotOffset + 16, stream,
         QString("its first container is at offset %1, not at the slot's %2")
             .arg(image.SlotOffset)
             .arg(image.SlotOffset + 16)},
        {"another kind", SectionFileKind::BareStream, 0, stream,
         "it would load as a firmware image, not as a bare stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        const Bytes earlier{1, 2, 3};
        const QString path = s.write("fw.bin", earlier);
        // The image bytes stay as built while kind and offset come from the case, so a refusal can
        // only come from the claim or the stream compared against.
        const BuiltImage claimed{image.Image, c.kind, c.offset, image.InPlace};
        if (c.reason.isEmpty()) {
            EXPECT_NO_THROW(WriteBuiltImage(path, claimed, c.compiled, LinkRule::Follow));
            EXPECT_EQ(s.read("fw.bin"), image.Image);
            continue;
        }
        try {
            WriteBuiltImage(path, claimed, c.compiled, LinkRule::Follow);
            ADD_FAILURE() << "the check passed";
        } catch (const Error& error) {
            EXPECT_EQ(QString::fromStdString(error.what()),
                      "Cannot write \"fw.bin\": read back, " + c.reason + "; nothing was written");
        }
        EXPECT_EQ(s.read("fw.bin"), earlier);
        EXPECT_EQ(FilesIn(s), QStringList{"fw.bin"});
    }
}

// The original and the written image swap names between the cases: Save overwrites fw.bin and
// keeps fw.orig.bin, while Insert leaves fw.bin as the original and writes fw_NEW_GUI.bin.
TEST(Save, ExportsThePatchAndTheModPackOfTheWrittenImageFromItsOriginal) {
    const Bytes loaded = SectionBuilder().graphics(2).palette(GreyPalette(7)).firmware(true);
    const struct {
        const char* name;
        bool insert;
        const char* original;
        const char* image;
    } cases[] = {
        {"after a Save", false, "fw.orig.bin", "fw.bin"},
        {"after an Insert", true, "fw.bin", "fw_NEW_GUI.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        s.write("fw.bin", loaded);
        ASSERT_TRUE(s.load("fw.bin"));
        s.doc.setRawEntry(3, EditedEntry);
        // Nothing written yet: there is nothing to describe.
        s.ui.PatchWriteChoices = {s.path("early.bps")};
        ASSERT_TRUE(s.run([&] { commands::ExportPatch(s.doc, s.ui); }));
        // The queued choice is still there, so the command ended before asking where to write, and
        // without reporting a failure.
        EXPECT_EQ(s.ui.PatchWriteChoices.size(), 1u);
        EXPECT_FALSE(s.exists("early.bps"));
        s.ui.PatchWriteChoices.clear();

        if (c.insert) {
            s.ui.ConfirmationAnswers = {true};
            ASSERT_TRUE(s.run([&] { commands::Compile(s.doc, s.ui); }));
            s.ui.FirmwareChoices = {s.path("fw.bin")};
            ASSERT_TRUE(s.run([&] { commands::InsertInFirmware(s.doc, s.ui); }));
        } else {
            ASSERT_TRUE(s.run([&] { commands::Save(s.doc, s.ui); }));
        }
        ASSERT_TRUE(s.doc.view().isAvailable(Control::ExportPatch));
        s.ui.PatchWriteChoices = {s.path("mod.bps")};
        s.ui.ModPackWriteChoices = {s.path("mod.tessmod")};
        ASSERT_TRUE(s.run([&] { commands::ExportPatch(s.doc, s.ui); }));
        EXPECT_EQ(
            s.ui.Statuses.back(),
            QString("Wrote %1 (%2 bytes)").arg(s.path("mod.bps")).arg(s.read("mod.bps").size()));
        ASSERT_TRUE(s.run([&] { commands::ExportModPack(s.doc, s.ui); }));
        EXPECT_TRUE(s.ui.Boxes.empty()) << s.ui.Boxes.front().Text.toStdString();

        // Applying the patch to the original must give the written image byte for byte, which
        // tests the patch by its effect and not by its format.
        ApplyPatchFile(s.path(c.original), s.path("mod.bps"), s.path("applied.bin"));
        EXPECT_EQ(s.read("applied.bin"), s.read(c.image));
        const ModPack pack = ReadModPackFile(s.path("mod.tessmod"));
        EXPECT_TRUE(pack.Graphics.empty());
        // Only entry 3 was edited, so the pack holds that one entry and no graphics, not the whole
        // section.
        ASSERT_EQ(pack.Entries.size(), 1u);
        EXPECT_EQ(s.ui.Statuses.back(),
                  QString("Wrote %1 (0 graphics and 1 palette entry, %2 bytes)")
                      .arg(s.path("mod.tessmod"))
                      .arg(s.read("mod.tessmod").size()));
    }
}

} // namespace
} // namespace tessaline::testing
