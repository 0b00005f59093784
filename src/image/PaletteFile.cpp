/*
 * Converts between lists of display colours and five palette file forms: GIMP, JASC-PAL and hex
 * text, raw colour tables and PNG pictures. The file name's extension picks the format, and a
 * switch then sends bytes to the matching reader or colours to the matching writer. The text
 * readers check the encoding first and then pull trimmed lines from a LineReader, whose running
 * count lets errors name a line. Readers return at most 256 colours in file order, duplicates
 * included, and throw Error on input they refuse. Writers put out all 256 entries, and no state is
 * kept between calls.
 */
#include "image/PaletteFile.h"

#include "formats/ByteReader.h"
#include "formats/Error.h"
#include "image/ColourConversion.h"
#include "image/IndexedPng.h"
#include "image/PngPicture.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tessaline {

namespace {

constexpr std::size_t MaxColours = 256;
// Three bytes a colour make 768 bytes; the optional four-byte trailer makes 772.
constexpr std::size_t ActTableBytes = 3 * MaxColours;
constexpr std::size_t ActTrailedBytes = ActTableBytes + 4;

// Never returns, so callers can dereference an optional right after the check that calls this.
[[noreturn]] void FailAt(int line, const std::string& fault) {
    throw Error("line " + std::to_string(line) + ": " + fault);
}

// CR counts as blank, so trimming also removes the CR that a CR LF line end leaves behind.
constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A text file line by line, each line trimmed, counting lines from 1 so that errors can name
// them.
class LineReader {
public:
    // Keeps only a view: the bytes must outlive the reader and every line it returns.
    explicit LineReader(ByteView bytes)
        : text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    // Returns nothing once the text is used up. A final LF adds no empty line: "a\n" gives "a" and
    // then nothing.
    std::optional<std::string_view> next() {
        if (text_.empty())
            return std::nullopt;
        const std::size_t end = text_.find('\n');
        const std::string_view line = text_.substr(0, end);
        // Without an LF, end is npos, and npos + 1 would wrap to 0 and leave the same line in
        // place for ever, so the last line removes the whole rest.
        text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
        // Counted before the NUL check, so that its error names this line and not the one before.
        ++number_;
        // A NUL is no part of palette text: it would otherwise spoil the number it touches
        // ("expected three numbers") or pass unseen in a name or a comment.
        if (line.find('\0') != std::string_view::npos)
            FailAt(number_, "a NUL byte");
        return Trimmed(line);
    }

    // The next line that is not blank.
    std::optional<std::string_view> nextFilled() {
        // At the end of the text the count stays on the last line read, which is why callers
        // report something missing there at number() + 1.
        std::optional<std::string_view> line;
        do
            line = next();
        while (line && line->empty());
        return line;
    }

    int number() const { return number_; } // of the line last returned; 0 before the first

private:
    std::string_view text_;
    int number_ = 0;
};

ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool HoldsAt(const ByteReader& reader, std::size_t pos, std::string_view text) {
    return reader.matches(pos, AsBytes(text));
}

bool Holds(const ByteReader& reader, std::string_view text) {
    return reader.find(AsBytes(text)) != ByteReader::npos;
}

bool StartsWithUtf16Mark(const ByteReader& reader) {
    return HoldsAt(reader, 0, "\xFF\xFE") || HoldsAt(reader, 0, "\xFE\xFF");
}

// A byte-order mark, or an ASCII character beside a NUL as its first character, the way
// "GIMP Palette" or "JASC-PAL" begins in UTF-16 without a mark.
bool LooksLikeUtf16(const ByteReader& reader) {
    if (StartsWithUtf16Mark(reader))
        return true;
    // "G" in UTF-16 is 47 00 or 00 47 depending on byte order, so both arrangements are tested
    // below.
    const auto printable = [](std::uint8_t b) { return b >= 0x20 && b < 0x7F; };
    const std::optional<std::uint8_t> first = reader.u8(0);
    const std::optional<std::uint8_t> second = reader.u8(1);
    return first && second &&
           ((printable(*first) && *second == 0) || (*first == 0 && printable(*second)));
}

// The palette texts are read as UTF-8 lines ending in LF or CR LF. Text saved otherwise would
// fail on its first line as if it were no palette at all, so what it is is said instead.
void CheckTextForm(ByteView bytes) {
    const ByteReader reader(bytes);
    if (LooksLikeUtf16(reader))
        throw Error("UTF-16 text: save the palette as UTF-8");
    if (HoldsAt(reader, 0, "\xEF\xBB\xBF"))
        throw Error("a UTF-8 byte-order mark: save the palette without it");
    // Lines are split at LF only, so CR-only text would arrive as one single line. One LF anywhere
    // is enough to pass this check.
    if (Holds(reader, "\r") && !Holds(reader, "\n"))
        throw Error("line ends are CR only");
}

// The value of a field of decimal digits, saturated just above limit so that no length of
// digits can overflow; nothing when the field is not all digits.
std::optional<unsigned> DigitsValue(std::string_view field, unsigned limit) {
    // An empty field is no number, which also covers a lone "-" once Channel has taken the sign
    // off.
    if (field.empty())
        return std::nullopt;
    unsigned value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // With limit 255, "99999" grows through 9 and 99 to 999 and then stays there: above the
        // limit, yet never more than 10 * limit + 9. The loop runs on, so that a later character
        // that is no digit still makes the field invalid.
        if (value <= limit)
            value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

// Takes the field that starts the text, and the blanks after it.
std::string_view TakeField(std::string_view& text) {
    // Expects text without leading blanks, or the field comes out empty. "12  34 0" gives "12" and
    // leaves "34 0".
    std::size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    text = Trimmed(text);
    return field;
}

std::uint8_t Channel(std::string_view field, int line) {
    // The sign is taken off first so that "-5" is reported as below 0 and not as something other
    // than a number. "-0" passes as 0.
    const bool negative = field.starts_with('-');
    const std::optional<unsigned> value = DigitsValue(negative ? field.substr(1) : field, 255);
    if (!value)
        FailAt(line, "expected three numbers");
    if (negative && *value != 0)
        FailAt(line, std::string(field) + " is below 0");
    if (*value > 255)
        FailAt(line, std::string(field) + " is above 255");
    return static_cast<std::uint8_t>(*value);
}

// The colour that starts a line; the rest of the line is left in text.
DisplayColour TakeColour(std::string_view& text, int line) {
    std::uint8_t rgb[3];
    for (std::uint8_t& channel : rgb) {
        // Reached when a line holds fewer than three fields, as TakeField has by then used up the
        // text.
        if (text.empty())
            FailAt(line, "expected three numbers");
        channel = Channel(TakeField(text), line);
    }
    return MakeDisplayColour(rgb[0], rgb[1], rgb[2]);
}

std::vector<DisplayColour> ReadGpl(ByteView bytes) {
    CheckTextForm(bytes);
    LineReader lines(bytes);
    // An empty file yields no line at all, which compares unequal too, so it gets the same error.
    if (lines.next() != "GIMP Palette")
        FailAt(1, "not a GIMP palette");
    std::vector<DisplayColour> colours;
    while (const std::optional<std::string_view> line = lines.nextFilled()) {
        if (line->starts_with('#'))
            continue;
        // These header lines are passed over only before the first colour; later on they are
        // parsed as a colour and fail. Comment lines may stand anywhere.
        if (colours.empty() && (line->starts_with("Name:") || line->starts_with("Columns:")))
            continue;
        // Tested before the line is parsed, so entry 257 gives this error even if its numbers are
        // bad.
        if (colours.size() == MaxColours)
            FailAt(lines.number(), "more than 256 colours");
        // A copy that TakeColour shortens; what is left after the three numbers, normally the
        // colour's name, is ignored.
        std::string_view text = *line;
        colours.push_back(TakeColour(text, lines.number()));
    }
    if (colours.empty())
        FailAt(lines.number() + 1, "no colours");
    return colours;
}

// Two binary files also go by the name .pal: Microsoft's RIFF palette and the bare colour table
// of .act files (with or without its trailer).
void CheckNotBinaryPal(ByteView bytes) {
    const ByteReader reader(bytes);
    // Both tags must match; the four bytes between them are the RIFF size and are not looked at.
    if (HoldsAt(reader, 0, "RIFF") && HoldsAt(reader, 8, "PAL "))
        throw Error("a RIFF palette, not JASC-PAL text");
    // A JASC-PAL text can happen to be 768 or 772 bytes long, so its first line rules it out here.
    // A file with a UTF-16 mark is left to CheckTextForm, which has the fitting message.
    if ((reader.size() == ActTableBytes || reader.size() == ActTrailedBytes) &&
        !HoldsAt(reader, 0, "JASC-PAL") && !StartsWithUtf16Mark(reader))
        throw Error("a raw 768-byte colour table: name it .act");
}

std::vector<DisplayColour> ReadPal(ByteView bytes) {
    // Has to run before CheckTextForm: a colour table that starts with bytes such as 41 00 would
    // otherwise be reported as UTF-16 text.
    CheckNotBinaryPal(bytes);
    CheckTextForm(bytes);
    LineReader lines(bytes);
    // The header is read with next(), not nextFilled(), so blank lines are not skipped and the
    // fixed line numbers 1 to 3 in these errors hold.
    if (lines.next() != "JASC-PAL")
        FailAt(1, "not a JASC-PAL palette");
    if (lines.next() != "0100")
        FailAt(2, "expected version 0100");
    const std::optional<std::string_view> countLine = lines.next();
    // A missing line and one that is not all digits both end up as no count.
    const std::optional<unsigned> count =
        countLine ? DigitsValue(*countLine, MaxColours) : std::nullopt;
    if (!count)
        FailAt(3, "expected the colour count");
    if (*count == 0)
        FailAt(3, "colour count 0");
    // Quotes the line itself because the parsed value is saturated: "99999" would show as 999.
    if (*count > MaxColours)
        FailAt(3, "colour count " + std::string(*countLine) + " is above 256");

    std::vector<DisplayColour> colours;
    while (colours.size() < *count) {
        // TakeColour cuts the numbers off this view, so whatever remains afterwards is surplus.
        // Unlike in a GIMP palette, a fourth field is an error here.
        std::optional<std::string_view> line = lines.nextFilled();
        if (!line)
            FailAt(lines.number() + 1, "truncated: " + std::to_string(colours.size()) + " of " +
                                           std::to_string(*count) + " colours");
        colours.push_back(TakeColour(*line, lines.number()));
        if (!line->empty())
            FailAt(lines.number(), "expected three numbers");
    }
    // Blank lines may follow the last colour, but nothing else.
    if (lines.nextFilled())
        FailAt(lines.number(), "more than the " + std::to_string(*count) + " colours of line 3");
    return colours;
}

std::vector<DisplayColour> ReadAct(ByteView bytes) {
    const ByteReader reader(bytes);
    const std::size_t size = reader.size();
    const std::string sizeFault = std::to_string(size) + " bytes, expected " +
                                  std::to_string(ActTableBytes) + " or " +
                                  std::to_string(ActTrailedBytes);
    // Sizes 769 to 771 count as truncated too, as a table whose trailer is cut short.
    if (size < ActTrailedBytes && size != ActTableBytes)
        throw Error("truncated: " + sizeFault);
    if (size > ActTrailedBytes)
        throw Error("byte " + std::to_string(ActTrailedBytes) + ": more than a colour table (" +
                    sizeFault + ")");

    std::size_t count = MaxColours;
    if (size == ActTrailedBytes) {
        // The size is exactly 772 here, so the two bytes at 768 exist and value() cannot fail.
        const std::uint16_t stated = reader.be16(ActTableBytes).value();
        if (stated > MaxColours)
            throw Error("byte " + std::to_string(ActTableBytes) + ": colour count " +
                        std::to_string(stated) + " is above 256");
        // A stated count of 0 leaves all 256 colours in force. The trailer's last two bytes are
        // not read.
        if (stated != 0)
            count = stated;
    }
    std::vector<DisplayColour> colours(count);
    // Colour i starts at byte 3 * i: colour 10 takes bytes 30 to 32. The count is at most 256, so
    // reads stay within the 768-byte table.
    for (std::size_t i = 0; i < count; ++i)
        colours[i] = MakeDisplayColour(reader.u8(3 * i).value(), reader.u8(3 * i + 1).value(),
                                       reader.u8(3 * i + 2).value());
    return colours;
}

std::optional<unsigned> HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

DisplayColour HexColour(std::string_view text, int line) {
    // One leading "#" is optional, so "#1a2b3c" and "1a2b3c" give the same colour. There are no
    // comment lines in this format: any other text after "#" is an error.
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.size() != 6)
        FailAt(line, "expected RRGGBB");
    std::uint8_t rgb[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<unsigned> high = HexDigitValue(text[2 * i]);
        const std::optional<unsigned> low = HexDigitValue(text[2 * i + 1]);
        if (!high || !low)
            FailAt(line, "expected RRGGBB");
        // The first digit is the high half: "A7" gives 10 * 16 + 7 = 167.
        rgb[i] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return MakeDisplayColour(rgb[0], rgb[1], rgb[2]);
}

std::vector<DisplayColour> ReadHex(ByteView bytes) {
    CheckTextForm(bytes);
    LineReader lines(bytes);
    std::vector<DisplayColour> colours;
    while (const std::optional<std::string_view> line = lines.nextFilled()) {
        if (colours.size() == MaxColours)
            FailAt(lines.number(), "more than 256 colours");
        colours.push_back(HexColour(*line, lines.number()));
    }
    if (colours.empty())
        FailAt(lines.number() + 1, "no colours");
    return colours;
}

[[noreturn]] void FailTooManyPixels(std::uint32_t width, std::uint32_t height) {
    throw Error(std::to_string(width) + " x " + std::to_string(height) +
                " pixels: a palette picture holds at most 256");
}

// Any PNG of at most 256 pixels; its pixels' alpha is not read.
std::vector<DisplayColour> ReadPng(ByteView bytes) {
    PngLimits limits;
    // Each side may reach 256 so that a single row or a single column of 256 pixels fits; the
    // product is checked after decoding.
    limits.MaxWidth = MaxColours;
    limits.MaxHeight = MaxColours;
    limits.MaxChunkBytes = std::size_t{64} * 1024; // PLTE and tRNS, the chunks kept, are smaller
    // Room for the largest picture the side limits allow, at four bytes a pixel: 262144 bytes.
    limits.MaxPixelBytes = std::uint64_t{4} * MaxColours * MaxColours;
    PngPicture picture;
    try {
        picture = ReadPngPicture(bytes, limits);
    } catch (const PngTooLarge& large) {
        // Reported with the same words as the count check below, so the user sees one message
        // however far the picture is over the limit.
        FailTooManyPixels(large.Width, large.Height);
    }
    const std::size_t count = std::size_t{picture.Width} * picture.Height;
    // The side limits alone would let 17 x 16 = 272 pixels through; 16 x 16 is just allowed.
    if (count > MaxColours)
        FailTooManyPixels(picture.Width, picture.Height);
    std::vector<DisplayColour> colours(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A palette picture holds one byte a pixel, an index into Table; other pictures hold four
        // bytes a pixel, hence the 4 * i.
        if (picture.isPalette()) {
            const PngColour& c = picture.Table[picture.Pixels[i]];
            colours[i] = MakeDisplayColour(c.Red, c.Green, c.Blue);
        } else {
            const std::uint8_t* rgba = picture.Pixels.data() + 4 * i;
            colours[i] = MakeDisplayColour(rgba[0], rgba[1], rgba[2]);
        }
    }
    return colours;
}

std::string RgbText(DisplayColour colour) {
    return std::to_string(RedOf(colour)) + ' ' + std::to_string(GreenOf(colour)) + ' ' +
           std::to_string(BlueOf(colour));
}

// Right-aligned in three columns, as GIMP writes its own palettes.
std::string Column3(std::uint8_t value) {
    // A std::uint8_t has at most three digits, so the subtraction below cannot wrap. 7 becomes two
    // spaces and "7".
    std::string text = std::to_string(value);
    return std::string(3 - text.size(), ' ') + text;
}

Bytes WriteGpl(const std::array<DisplayColour, 256>& colours, std::string_view name) {
    // A line break in the name would start a new line in the header, which a reader could take for
    // an entry, so each one becomes a space.
    std::string oneLineName(name);
    for (char& c : oneLineName)
        if (c == '\n' || c == '\r')
            c = ' ';
    // GIMP itself writes the "#" line that ends the header.
    std::string text = "GIMP Palette\nName: " + oneLineName + "\nColumns: 16\n#\n";
    // The text after the tab is the entry's name, which ReadGpl ignores when it reads the file
    // back.
    for (std::size_t i = 0; i < colours.size(); ++i)
        text += Column3(RedOf(colours[i])) + ' ' + Column3(GreenOf(colours[i])) + ' ' +
                Column3(BlueOf(colours[i])) + "\tIndex " + std::to_string(i) + '\n';
    return Bytes(text.begin(), text.end());
}

Bytes WritePal(const std::array<DisplayColour, 256>& colours) {
    std::string text = "JASC-PAL\n0100\n" + std::to_string(colours.size()) + '\n';
    for (const DisplayColour colour : colours)
        text += RgbText(colour) + '\n';
    return Bytes(text.begin(), text.end());
}

// The highest-numbered entry whose flag byte is 0, as Palette::SeeThroughEntry picks it; -1
// for none.
int SeeThroughEntryOf(const PaletteEntries& entries) {
    // The index is signed so that the loop can pass 0 and end when no entry is transparent.
    for (int i = static_cast<int>(MaxColours) - 1; i >= 0; --i)
        if (IsTransparentEntry(entries[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

void PushBe16(Bytes& bytes, std::uint16_t value) {
    // High byte first, the order in which ReadAct reads the count: 256 is written as 01 00.
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// The trailer is what tells other editors which entry is transparent; without one they would
// show it as its colour, so a palette that has one gets it.
Bytes WriteAct(const std::array<DisplayColour, 256>& colours, const PaletteEntries& entries) {
    Bytes bytes;
    bytes.reserve(ActTrailedBytes);
    for (const DisplayColour colour : colours) {
        bytes.push_back(RedOf(colour));
        bytes.push_back(GreenOf(colour));
        bytes.push_back(BlueOf(colour));
    }
    // The colour count comes first, then the entry: entry 5 gives 01 00 00 05. The file is thus
    // 772 bytes with a transparent entry and 768 without, the two sizes ReadAct accepts.
    if (const int seeThrough = SeeThroughEntryOf(entries); seeThrough >= 0) {
        PushBe16(bytes, static_cast<std::uint16_t>(MaxColours));
        PushBe16(bytes, static_cast<std::uint16_t>(seeThrough));
    }
    return bytes;
}

Bytes WriteHex(const std::array<DisplayColour, 256>& colours) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    // Six digits and a line end for each colour.
    text.reserve(7 * colours.size());
    for (const DisplayColour colour : colours) {
        for (const std::uint8_t channel : {RedOf(colour), GreenOf(colour), BlueOf(colour)}) {
            // High half first, the reverse of HexColour: 167 is A7 in hexadecimal and gives "a7".
            text += Digits[channel >> 4];
            text += Digits[channel & 0x0F];
        }
        text += '\n';
    }
    return Bytes(text.begin(), text.end());
}

Bytes WritePng(const std::array<DisplayColour, 256>& colours, const PaletteEntries& entries) {
    // Pixel i of the single row refers to entry i, so each entry appears once and in order, even
    // where two show the same colour.
    const IndexRowSource everyEntry = [](std::uint32_t, std::uint8_t* row) {
        for (std::size_t i = 0; i < MaxColours; ++i)
            row[i] = static_cast<std::uint8_t>(i);
    };
    try {
        return EncodeIndexedPng(MaxColours, 1, everyEntry, colours, entries);
    } catch (const Error& error) {
        // Still an Error, but with the operation named in front of the encoder's own reason.
        throw Error(std::string("Cannot write the palette as a PNG: ") + error.what());
    }
}

char Lower(char c) {
    // Changes ASCII letters only and so does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

PaletteFormat PaletteFormatOf(std::string_view fileName) {
    // Either kind of separator ends the folder part. Without this step, "set.png/colours" would
    // pass for a PNG although the file has no extension.
    const std::size_t slash = fileName.find_last_of("/\\");
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // The last dot counts, so "a.b.GPL" is a GIMP palette. Without a dot the extension stays empty
    // and the name is refused at the end.
    const std::size_t dot = base.rfind('.');
    std::string extension;
    if (dot != std::string_view::npos)
        for (const char c : base.substr(dot + 1))
            extension += Lower(c);
    if (extension == "gpl")
        return PaletteFormat::Gpl;
    if (extension == "pal")
        return PaletteFormat::Pal;
    if (extension == "act")
        return PaletteFormat::Act;
    if (extension == "hex")
        return PaletteFormat::Hex;
    if (extension == "png")
        return PaletteFormat::Png;
    throw Error("not a palette file name: expected .gpl, .pal, .act, .hex or .png");
}

Bytes WritePaletteFile(PaletteFormat format, const std::array<DisplayColour, 256>& colours,
                       const PaletteEntries& entries, std::string_view name) {
    switch (format) {
    case PaletteFormat::Gpl:
        return WriteGpl(colours, name);
    case PaletteFormat::Pal:
        return WritePal(colours);
    case PaletteFormat::Act:
        return WriteAct(colours, entries);
    case PaletteFormat::Hex:
        return WriteHex(colours);
    case PaletteFormat::Png:
        return WritePng(colours, entries);
    }
    // Reached only with a value outside the enumerators, such as one cast from a number.
    throw Error("unknown palette format");
}

Bytes WritePaletteFile(PaletteFormat format, const std::array<DisplayColour, 256>& colours,
                       std::string_view name) {
    // For callers without raw entries: every flag byte is set, so no entry counts as transparent
    // and a colour table gets no trailer.
    PaletteEntries opaque;
    opaque.fill(0xFF000000u);
    return WritePaletteFile(format, colours, opaque, name);
}

// The format is taken as given; a file whose content does not match it is left for the chosen
// reader to refuse.
std::vector<DisplayColour> ReadPaletteFile(PaletteFormat format, ByteView bytes) {
    switch (format) {
    case PaletteFormat::Gpl:
        return ReadGpl(bytes);
    case PaletteFormat::Pal:
        return ReadPal(bytes);
    case PaletteFormat::Act:
        return ReadAct(bytes);
    case PaletteFormat::Hex:
        return ReadHex(bytes);
    case PaletteFormat::Png:
        return ReadPng(bytes);
    }
    throw Error("unknown palette format");
}

} // namespace tessaline
