// The tables follow the hardware information table of TZX 1.20, in ID order.
#include "ui/hardware_tables.h"

#include "tape/auxproc.h"

// Indexed by the type byte of a hardware entry, so the order is part of the file format: moving a
// name would relabel existing tapes. The same index selects the row in HardwareNames and
// LastHardwareId, and the three must stay in step.
const std::array<std::string_view, HardwareTypeCount> HardwareTypeNames = {
    "Computers",
    "External storage",
    "ROM/RAM type add-ons",
    "Sound devices",
    "Joysticks",
    "Mice",
    "Other controllers",
    "Serial ports",
    "Parallel ports",
    "Printers",
    "Modems",
    "Digitizers",
    "Network adapters",
    "Keyboards & keypads",
    "AD/DA converters",
    "EPROM programmers",
    "Graphics",
};

// The outer index is the type and the inner one the ID, so type 4 with ID 1 is "Cursor, Protek,
// AGF". Rows differ in length, and a new name belongs at the end of its row, since one put in the
// middle would shift the IDs after it.
const std::array<std::vector<std::string_view>, HardwareTypeCount>& HardwareNames() {
  // Built once, on first use, and never changed.
  static const std::array<std::vector<std::string_view>, HardwareTypeCount> names = {{
      // 0 Computers
      {"ZX Spectrum 16k",
       "ZX Spectrum 48k, Plus",
       "ZX Spectrum 48k ISSUE 1",
       "ZX Spectrum 128k +(Sinclair)",
       "ZX Spectrum 128k +2 (grey case)",
       "ZX Spectrum 128k +2A, +3",
       "Timex Sinclair TC-2048",
       "Timex Sinclair TS-2068",
       "Pentagon 128",
       "Sam Coupe",
       "Didaktik M",
       "Didaktik Gama",
       "ZX-80",
       "ZX-81",
       "ZX Spectrum 128k, Spanish version",
       "ZX Spectrum, Arabic version",
       "Microdigital TK 90-X",
       "Microdigital TK 95",
       "Byte",
       "Elwro 800-3",
       "ZS Scorpion 256",
       "Amstrad CPC 464",
       "Amstrad CPC 664",
       "Amstrad CPC 6128",
       "Amstrad CPC 464+",
       "Amstrad CPC 6128+",
       "Jupiter ACE",
       "Enterprise",
       "Commodore 64",
       "Commodore 128",
       "Inves Spectrum+",
       "Profi",
       "GrandRomMax",
       "Kay 1024",
       "Ice Felix HC 91",
       "Ice Felix HC 2000",
       "Amaterske RADIO Mistrum",
       "Quorum 128",
       "MicroART ATM",
       "MicroART ATM Turbo 2",
       "Chrome",
       "ZX Badaloc",
       "TS-1500",
       "Lambda",
       "TK-65",
       "ZX-97"},
      // 1 External storage
      {"ZX Microdrive",
       "Opus Discovery",
       "MGT Disciple",
       "MGT Plus-D",
       "Rotronics Wafadrive",
       "TR-DOS (BetaDisk)",
       "Byte Drive",
       "Watsford",
       "FIZ",
       "Radofin",
       "Didaktik disk drives",
       "BS-DOS (MB-02)",
       "ZX Spectrum +3 disk drive",
       "JLO (Oliger) disk interface",
       "Timex FDD3000",
       "Zebra disk drive",
       "Ramex Millenia",
       "Larken",
       "Kempston disk interface",
       "Sandy",
       "ZX Spectrum +3e hard disk",
       "ZXATASP",
       "DivIDE",
       "ZXCF"},
      // 2 ROM/RAM type add-ons
      {"Sam Ram", "Multiface ONE", "Multiface 128k", "Multiface +3", "MultiPrint", "MB-02 ROM/RAM expansion",
       "SoftROM", "1k", "16k", "48k", "Memory in 8-16k used"},
      // 3 Sound devices
      {"Classic AY hardware (compatible with 128k ZXs)", "Fuller Box AY sound hardware", "Currah microSpeech",
       "SpecDrum", "AY ACB stereo (A+C=left, B+C=right); Melodik", "AY ABC stereo (A+B=left, B+C=right)",
       "RAM Music Machine", "Covox", "General Sound", "Intec Electronics Digital Interface B8001", "Zon-X AY",
       "QuickSilva AY", "Jupiter ACE"},
      // 4 Joysticks
      {"Kempston", "Cursor, Protek, AGF", "Sinclair 2 Left (12345)", "Sinclair 1 Right (67890)", "Fuller"},
      // 5 Mice
      {"AMX mouse", "Kempston mouse"},
      // 6 Other controllers
      {"Trickstick", "ZX Light Gun", "Zebra Graphics Tablet", "Defender Light Gun"},
      // 7 Serial ports
      {"ZX Interface 1", "ZX Spectrum 128k"},
      // 8 Parallel ports
      {"Kempston S", "Kempston E", "ZX Spectrum +3", "Tasman", "DK'Tronics", "Hilderbay", "INES Printerface",
       "ZX LPrint Interface 3", "MultiPrint", "Opus Discovery", "Standard 8255 chip with ports 31,63,95"},
      // 9 Printers
      {"ZX Printer, Alphacom 32 & compatibles", "Generic printer", "EPSON compatible"},
      // 10 Modems
      {"Prism VTX 5000", "T/S 2050 or Westridge 2050"},
      // 11 Digitizers
      {"RD Digital Tracer", "DK'Tronics Light Pen", "British MicroGraph Pad", "Romantic Robot Videoface"},
      // 12 Network adapters
      {"ZX Interface 1"},
      // 13 Keyboards & keypads
      {"Keypad for ZX Spectrum 128k"},
      // 14 AD/DA converters
      {"Harley Systems ADC 8.2", "Blackboard Electronics"},
      // 15 EPROM programmers
      {"Orme Electronics"},
      // 16 Graphics
      {"WRX Hi-Res", "G007", "Memotech", "Lambda Colour"},
  }};
  // The reference stays valid until the program ends, so callers can hold on to it and to the
  // views inside.
  return names;
}

// The highest ID of each type, which is the length of its row in HardwareNames less one: Mice has
// two names, so its entry is 1. HardwareLine checks an ID against this before it indexes the
// names, and the hardware editor uses the value plus one as its number of choices. A name added to
// a row without raising its number here would still be shown as unknown, and a number set too high
// would let the lookup run past the row.
const std::array<uint8_t, HardwareTypeCount> LastHardwareId = {45, 23, 10, 12, 4, 1, 3, 1, 10,
                                                               2,  1,  3,  0,  0, 1, 0, 3};

// Indexed by the status byte. Each text ends in a space because HardwareLine puts the device name
// straight after it.
const std::array<std::string_view, HardwareStatusCount> HardwareStatusPrefixes = {
    "Runs but may not use ", "Uses ", "Runs but does not use ", "Does not run "};

// The same statuses in the same order as the prefixes, worded to stand alone without a device
// name.
const std::array<std::string_view, HardwareStatusCount> HardwareStatusCaptions = {
    "Runs on this hardware but may not use it", "Uses this hardware",
    "Runs on this hardware but does not use it", "Does not run on this hardware"};

// The position of each item is its ID, which lets the editor store the chosen index directly as
// the ID byte. The type is not checked here, so it must lie in 0 .. HardwareTypeCount - 1; the
// editor replaces an unknown type with 0 before it calls.
std::vector<std::string> HardwareNameItems(int type) {
  const std::vector<std::string_view>& names = HardwareNames()[type];
  return std::vector<std::string>(names.begin(), names.end());
}

// The order of the checks matters, because each one guards the lookup that follows: the type
// indexes LastHardwareId, and only an ID within that limit may index the names. An entry with an
// unknown byte still gets a line, so the list keeps one line per entry. For example, type 0, ID 1
// and status 1 give "Uses ZX Spectrum 48k, Plus", while type 5 with ID 2 is reported as an unknown
// ID of Mice.
std::string HardwareLine(uint8_t type, uint8_t id, uint8_t status, TRadix radix) {
  if (type >= HardwareTypeCount) return "<<< Unknown hardware type " + radix.NumText(type) + " >>>";
  if (id > LastHardwareId[type])
    return "<<< Unknown " + std::string(HardwareTypeNames[type]) + " ID " + radix.NumText(id) + " >>>";
  const std::string name(HardwareNames()[type][id]);
  // By now type and ID are known, so the message can name the device even though its status has no
  // text.
  if (status >= HardwareStatusCount) return "<<< Unknown information about " + name + " >>>";
  return std::string(HardwareStatusPrefixes[status]) + name;
}
