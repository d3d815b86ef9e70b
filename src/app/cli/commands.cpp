/*
 * Ties each subcommand's name and help texts to the function that declares its options, in one
 * constant table. A caller goes through the table with Commands() and calls an entry's Add on a
 * CLI::App, which yields the function to run once the arguments are parsed. The argument texts are
 * written by hand and not derived from the declared options, so a change to an option in an Add
 * function has to be repeated here.
 */
#include "cli/commands.h"

namespace cli {

namespace {

// Fields are filled by position: name, arguments, summary, Add. The first three are all strings,
// so swapping two of them still compiles. Adjacent literals are joined as they stand, which is why
// a split summary ends its first part with a space: "exit 1 " and "when they differ". The rows are
// kept in alphabetical order by name, and the array takes its size from them.
const TCommand CommandTable[] = {
    {"basic", "FILE BLOCK [--show-numbers] [--speccy] [--128k] [--prog N] [--vars N] [--raw] [--base N]",
     "the BASIC listing of a data block (program, then variables)", AddBasic},
    {"blocks", "FILE [FILE...] [-r DIR] [--jobs N] [--json]",
     "the block table: index, ID (hexadecimal), offset, length", AddBlocks},
    {"check", "FILE [FILE...] [-r DIR] [--jobs N] [--json]",
     "the consistency check: \"The tape is OK\" or the first problem", AddCheck},
    {"compare", "A B [--block-mode 0|1|2] [--tape-mode 0|1|2] [--color auto|always|never]",
     "Compare tapes: the report, then both tapes' lines in the compare view's colours; exit 1 "
     "when they differ",
     AddCompare},
    {"convert", "IN OUT.tzx|OUT.pzx [--allow-deprecated]",
     "save the tape of a TZX, TAP or PZX file as TZX with the lowest version it needs, or as "
     "PZX by OUT's extension; an inconsistent tape is refused",
     AddConvert},
    {"csw", "IN.csw OUT.tzx [--append]",
     "a tape holding the CSW recording as a block (--append: added to the end of OUT)", AddCsw},
    {"cut", "IN FIRST LAST OUT.tzx [--allow-deprecated]", "blocks FIRST to LAST of IN saved as a new tape",
     AddCut},
    {"disasm", "FILE BLOCK [--start N] [--length N] [--labels] [--rst] [--opcodes] [--raw] [--base N]",
     "Z80 disassembly of a data block (from --start, default the base address, for --length bytes, "
     "default up to 4096)",
     AddDisasm},
    {"dump", "FILE BLOCK [--raw] [--base N]", "the hex dump of a data block as the Data Window shows it",
     AddDump},
    {"dupes", "[FILE...] [-r DIR] [--block-mode N] [--tape-mode N] [--jobs N] [--json]",
     "the groups of tapes that Compare tapes finds equal (default: the data of the data blocks), "
     "largest first",
     AddDupes},
    {"fix-checksum", "IN OUT.tzx [--blocks LIST] [--allow-deprecated]",
     "the failing XOR checksums of the standard speed, turbo speed and pure data blocks made right",
     AddFixChecksum},
    {"info", "FILE [FILE...] [-r DIR] [--jobs N] [--json]",
     "Tape info: the file's TZX version, the version it needs, its length", AddInfo},
    {"join", "OUT.tzx IN... [--allow-deprecated]",
     "the blocks of the tapes IN one after another, saved as OUT", AddJoin},
    {"list", "FILE [FILE...] [-r DIR] [--jobs N] [--json] [--color auto|always|never]",
     "the tape window's lines: number, description, size, colour", AddList},
    {"play", "FILE [--from N] [--square] [--invert] [--volume PCT] [--speed PCT] [--autopause]",
     "play the tape through the sound device (MIC model, or a square wave)", AddPlay},
    {"recording", "IN OUT.tzx [--append] [--channel left|right|auto] [--csw-only] [--report]",
     "decode a recording of a cassette (WAV, W64, RF64, AIFF, FLAC, CSW) into blocks; exit 1 when a "
     "data block fails its checksum",
     AddRecording},
    {"screen", "FILE BLOCK OUT.scr|OUT.png [--hide-attributes] [--raw] [--base N]",
     "the screen view of a data block, as an SCR file or a PNG picture", AddScreen},
    {"thumbnail", "FILE OUT.png [--size N]",
     "the tape's loading screen as a PNG picture fitting N x N pixels (128)", AddThumbnail},
    {"wav", "FILE OUT.wav [--rate N] [--square] [--invert] [--volume PCT] [--speed PCT]",
     "render the tape into a WAV file (MIC model, or a square wave)", AddWav},
};

}  // namespace

// The span points into the static table, so it and the strings stay valid for the whole run, and
// its length follows the number of rows.
std::span<const TCommand> Commands() { return CommandTable; }

}  // namespace cli
