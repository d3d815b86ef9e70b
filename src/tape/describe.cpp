/*
 * Turns one tape block into a single line of text, plus a size text and a colour. A switch on the
 * block ID builds an intermediate line; DescribeBlock puts the block number before its text and
 * hands size and colour to the caller, while BlockDescription keeps the bare text. Standard and
 * turbo speed data that looks like a tape header is worded by HeaderText, which callers can also
 * use on raw header bytes. ListSymbols stands apart and formats the entries of a symbol table, one
 * line for each. Numbers are written in the radix passed in.
 */
#include "tape/describe.h"

#include <algorithm>
#include <cstring>

#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/spectrum_header.h"

namespace {

// The checksum byte that ends a 19-byte header block is left out, so a header is still recognised
// when only that last byte is missing from the tape.
constexpr int64_t HeaderBytes = 18;  // flag byte and the 17 header bytes
constexpr int64_t ShownTextLength = 30;

// Identifications of custom info blocks that hold a document or a picture
// rather than settings for the tape; their lines are grey.
constexpr const char* GreyCustomIds[] = {"ZX-Edit document", "Picture         ", "Spectrum Screen ",
                                         "Instructions    "};

struct TLine {
  std::string Text;
  std::string SizeText;
  uint32_t Color = clBlue;
  bool KeepColor = false;  // checksummed data: the colour comes from the checksum
};

TLine Line(std::string text, std::string sizeText = {}, uint32_t color = clBlue) {
  return TLine{std::move(text), std::move(sizeText), color, false};
}

// The colour 0 given here is a placeholder that never reaches the caller, because KeepColor makes
// DescribeBlock leave look.Color alone.
TLine DataLine(std::string text, int64_t length, TRadix radix) {
  return TLine{std::move(text), radix.NumText(length), 0, true};
}

// "Std speed " / "Turbo speed " followed by the header, when the data is one.
std::string HeaderOrPlain(const TBlockFields& f, int64_t dataAt, int64_t length, bool wholeBytes,
                          const char* headerLabel, const char* plainText, TRadix radix) {
  // Any 19-byte block with flag 0 is named a header here, whatever its type:
  // the line then shows only what HeaderText knows of it.
  if (length == SpectrumHeaderLength && wholeBytes && f.Has(dataAt, HeaderBytes) && f.Byte(dataAt) == 0)
    return headerLabel + HeaderText(f.Bytes(dataAt, HeaderBytes), radix);
  return plainText;
}

// The length is measured on the bytes the block really holds, so a length field that claims more
// cannot lengthen the text. With ellipsis set, 30 bytes are shown whole, while 31 bytes give the
// first 30 followed by "...".
std::string Shortened(const TBlockFields& f, int64_t at, int64_t length, bool ellipsis) {
  const int64_t stored = static_cast<int64_t>(f.Bytes(at, length).size());
  std::string text = f.Text(at, std::min(stored, ShownTextLength));
  if (ellipsis && stored > ShownTextLength) text += "...";
  return text;
}

TLine CustomInfoLine(const TBlockFields& f, TRadix radix) {
  using namespace CustomInfoLayout;
  const std::string id = f.Text(Identification, IdentificationSize);
  uint32_t color = clBlue;
  // The whole field is compared, padding spaces included, and the size test comes first so that
  // memcmp never reads past the end of a shorter identification.
  for (const char* grey : GreyCustomIds)
    if (id.size() == IdentificationSize && std::memcmp(id.data(), grey, IdentificationSize) == 0)
      color = clGrey;
  return Line("Custom info " + id, radix.NumText(f.Get(InfoLength)), color);
}

TLine GeneralizedLine(const TBlockFields& f, TRadix radix) {
  // The stream locator reads the 18 fixed bytes; missing ones count as 0.
  uint8_t fixed[GeneralizedLayout::Tables];
  for (int k = 0; k < GeneralizedLayout::Tables; ++k) fixed[k] = f.Byte(k);
  const int64_t bits = LocateGeneralizedStream(fixed).DataBits;
  // The stream is measured in bits, so a partly used last byte is rounded up: 9 bits give (9 + 7)
  // / 8 = 2 bytes.
  return DataLine("Generalized data", bits > 0 ? (bits + 7) / 8 : 0, radix);
}

// Sizes come from the length fields, not from the bytes present, so a block cut short by the end
// of the tape still shows its declared size.
TLine Describe(const TTape& tape, int i, TRadix radix) {
  const TBlockFields f(tape, i);
  switch (tape.BlockId(i)) {
    case idStandardSpeed: {
      const int64_t length = f.Get(StandardSpeedLayout::DataLength);
      return DataLine(HeaderOrPlain(f, StandardSpeedLayout::Data, length, true, "Std speed ",
                                    "Standard speed data ", radix),
                      length, radix);
    }
    case idTurboSpeed: {
      const int64_t length = f.Get(TurboSpeedLayout::DataLength);
      // A last byte with fewer than 8 used bits means the data is not made of whole bytes, so it
      // is not taken for a header even at the right length.
      return DataLine(HeaderOrPlain(f, TurboSpeedLayout::Data, length, f.Get(TurboSpeedLayout::UsedBits) == 8,
                                    "Turbo speed ", "Turbo loading data ", radix),
                      length, radix);
    }
    case idPureTone: return Line("Pure tone");
    case idPulseSequence:
      return Line("Sequence of " + radix.NumText(f.Get(PulseSequenceLayout::PulseCount)) + " pulses");
    case idPureData: return DataLine("Pure data", f.Get(PureDataLayout::DataLength), radix);
    case idDirectRecording:
      return Line("Direct recording", radix.NumText(f.Get(DirectRecordingLayout::DataLength)));
    case idC64RomData:
      return Line("C64 ROM type data", radix.NumText(f.Get(C64RomDataLayout::DataLength)), clGrey);
    case idC64TurboData:
      return Line("C64 turbo tape data", radix.NumText(f.Get(C64TurboDataLayout::DataLength)), clGrey);
    case idCswRecording:
      // The length field also counts the fixed fields before the pulse data, so their size is
      // taken off. Widening to 64 bits first keeps the subtraction signed.
      return Line("CSW recording", radix.NumText(int64_t(f.Get(CswRecordingLayout::RestLength)) -
                                                 CswRecordingLayout::RestFields));
    case idGeneralizedData: return GeneralizedLine(f, radix);
    case idPause: {
      const uint32_t pause = f.Get(PauseLayout::Pause);
      return Line(pause == 0 ? "Stop the tape" : "Pause " + radix.NumText(pause) + " ms");
    }
    case idGroupStart:
      return Line("Group " +
                  Shortened(f, GroupStartLayout::Name, f.Get(GroupStartLayout::NameLength), false));
    case idGroupEnd: return Line("Group end");
    // The stored word is a signed distance from this block: 0xFFFF becomes -1, so block 5 shows
    // "Jump to block 4". The target is not checked against the blocks on the tape.
    case idJump: return Line("Jump to block " + radix.NumText(i + int16_t(f.Get(JumpLayout::Jump))));
    case idLoopStart: return Line("Loop " + radix.NumText(f.Get(LoopStartLayout::Repetitions)) + " times");
    case idLoopEnd: return Line("Loop end");
    case idCallSequence: return Line("Call sequence");
    case idReturn: return Line("Return from sequence");
    case idSelectBlock: return Line("Select");
    case idStop48K: return Line("Stop the tape if in 48K mode");
    case idSetSignalLevel:
      return Line(f.Get(SignalLevelLayout::Level) == 0 ? "Set signal level low" : "Set signal level high");
    case idTextDescription:
      return Line("Text: " + Shortened(f, TextLayout::Text, f.Get(TextLayout::TextLength), true));
    case idMessage: return Line("Message");
    case idArchiveInfo: return Line("Archive info");
    case idHardwareType: return Line("Hardware type");
    case idEmulationInfo: return Line("Emulation info", {}, clGrey);
    case idCustomInfo: return CustomInfoLine(f, radix);
    case idSnapshot: {
      const uint32_t type = f.Get(SnapshotLayout::SnapshotType);
      const char* text = type == 0 ? "Z80 snapshot" : type == 1 ? "SNA snapshot" : "Snapshot of unknown type";
      return Line(text, radix.NumText(f.Get(SnapshotLayout::SnapshotLength)), clGrey);
    }
    case idGlue: return Line("Glue");
    default: return Line("<<< UNKNOWN >>>", {}, clMaroon);
  }
}

// The header with the name in the ten positions after the label.
std::string HeaderLine(const char* label, const uint8_t* header, const std::string& rest) {
  std::string text = label;
  // The count is passed explicitly, so a 0 byte within the name does not end it.
  text.append(reinterpret_cast<const char*>(header + 2), 10);
  return text + rest;
}

}  // namespace

// These are the same IDs that Describe passes to DataLine. The two must stay in step, since
// DescribeBlock sets no colour for those lines.
bool IsChecksummedBlock(uint8_t id) {
  return id == idStandardSpeed || id == idTurboSpeed || id == idPureData || id == idGeneralizedData;
}

std::string DescribeBlock(const TTape& tape, int i, TRadix radix, TBlockLook& look) {
  TLine line = Describe(tape, i, radix);
  // The size is replaced for every block, with an empty text where there is none, so a reused look
  // keeps no old size. The colour of a checksummed block stays as the caller left it.
  look.SizeText = std::move(line.SizeText);
  if (!line.KeepColor) look.Color = line.Color;
  return radix.IndexText(i, tape.LastBlock) + "  " + line.Text;
}

// Returns an empty text for fewer than 18 bytes or a type above 3. The flag byte is not tested
// here; HeaderOrPlain does that before calling.
std::string HeaderText(std::span<const uint8_t> header, TRadix radix) {
  if (static_cast<int64_t>(header.size()) < HeaderBytes) return {};
  const uint8_t* h = header.data();  // h[0] flag, h[1] type, h[2..11] name
  const std::string length = radix.NumText(GetU16(h + 12));
  const uint16_t first = GetU16(h + 14);
  const uint16_t second = GetU16(h + 16);
  // For arrays, the low five bits of this byte number the variable, and 0x60 makes that a
  // lower-case letter: 0x81 gives 0x61, "a". Other types ignore the result.
  const char letter = static_cast<char>((h[15] & 0x1F) | 0x60);
  switch (h[1]) {
    case 0:
      return HeaderLine("Prog: ", h,
                        "; L: " + length + ", P: " + radix.NumText(second) + ", S: " + radix.NumText(first));
    case 1: return HeaderLine("NumAr: ", h, "; L: " + length + ", N: " + letter);
    case 2: return HeaderLine("CharAr: ", h, "; L: " + length + ", N: " + letter);
    case 3: return HeaderLine("Bytes: ", h, "; S: " + radix.NumText(first) + ", L: " + length);
    default: return {};
  }
}

// Appends to lines without clearing them and returns the position just after the table, from which
// a caller can go on to whatever follows it.
int64_t ListSymbols(std::span<const uint8_t> bytes, int64_t position, int pulsesPerSymbol, int count,
                    std::vector<std::string>& lines, TRadix radix) {
  const int64_t symbolSize = GeneralizedLayout::SymbolSize(pulsesPerSymbol);
  const TBlockFields table(bytes);
  for (int k = 0; k < count; ++k, position += symbolSize) {
    // Entries that do not fit in bytes are skipped rather than ending the loop, so position still
    // advances by count whole entries.
    if (!table.Has(position, symbolSize)) continue;
    std::string line = radix.NumText(k) + ": " + radix.NumText(table.Byte(position)) + "; ";
    for (int p = 0; p < pulsesPerSymbol; ++p) {
      const uint16_t pulse = table.Word(position + 1 + 2 * p);
      // A zero length ends a symbol that uses fewer pulses than the table allows: 855, 0, 0 is
      // listed as just 855.
      if (pulse == 0) break;
      if (p > 0) line += ", ";
      line += radix.NumText(pulse);
    }
    lines.push_back(std::move(line));
  }
  return position;
}

std::string BlockDescription(const TTape& tape, int i, TRadix radix) { return Describe(tape, i, radix).Text; }
