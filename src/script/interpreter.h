// The decode script language: the assembler (text to bytecode), the lister
// (bytecode to text) and the script machine that runs the bytecode over a
// block's data. A tape stores its checksum and decryption scripts as bytecode;
// the text form exists only while the user edits a Decode info record.
//
// To be used as follows:
//   std::vector<uint8_t> code = AssembleScript(lines, radix);  // EAssemblyError
//   std::vector<std::string> text = ListScript(code, radix);
//   TScriptMachine machine;                                 // owned by its user
//   machine.BeginParams(dataLength);                        // R255
//   machine.PushParam(x);                                   // R254, R253, ...
//   TRunResult run = RunScript(machine, code.data(), code.size(), data,
//                              dataSize, nullptr, 0, stopPoll);
//   if (run.Failed()) ... else use run.R0;
//
// Numbers in source text and listings follow the display radix passed
// (tape/auxproc.h: TRadix); a number the parser cannot read raises EConvertError.
// Register numbers are always hexadecimal: R255 is written RFF, R254 RFE.
// Listings show 32-bit immediates and addresses signed (-1, not 4294967295),
// so that every listing reads back in decimal as well as in hexadecimal.
//
// Choices made where the instruction set leaves things open:
// - MUL, DIV and MOD set Z from the value they store in the destination (the
//   low half for MUL); DIV and MOD clear C.
// - SHL and SHR of an 8- or 16-bit operand by a count (mod 32) at or above its
//   width leave 0; C is the last bit that a one-bit-at-a-time shift would move
//   out: for a count equal to the width the edge bit, beyond it 0.
// - ROL, ROR, RCL and RCR keep Z, as does every shift or rotate whose count
//   mod 32 is 0 (which also keeps C and the destination).
// - DIV or MOD by zero ends the run with TRunEnd::DivisionByZero: the
//   instruction changes nothing, and the caller treats the run as a failed
//   check (TRunResult::Failed).
// - A run polls the host's stop function once per 2^20 instructions; a true
//   answer ends it with TRunEnd::Stopped, which also counts as failed. Without
//   a stop function a run stops after DefaultStopPolls polls, so a script that
//   never ends cannot hang a caller that has no user to press Escape.
// - An instruction whose destination is an immediate (only hand-made
//   bytecode has one) ends the run with TRunEnd::BadInstruction.
// - Jump targets are 16-bit, so the assembler refuses a script that grows
//   beyond 65535 bytes ("Script longer than 65535 bytes in line " n); the
//   offset just past the last byte must stay reachable as the exit label.
//   The machine and the lister accept code of any length.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "tape/auxproc.h"

// A language error in a script's text; the message is the finished text shown
// under the title "Assembly error".
class EAssemblyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- Assembler and lister ----------------------------------------------------

// Bytecode of the script in lines (empty for a source without instructions).
// Throws EAssemblyError for a language error, EConvertError for a number that
// does not parse. The first error ends assembly.
std::vector<uint8_t> AssembleScript(std::span<const std::string> lines, TRadix radix);

// Replaces lines by the listing of code[0..length): one line per instruction
// ("    MOV  R0,BYTE [R1]") with "@XXXX:" label lines before jump targets and
// after the last instruction for targets at or beyond the end. An instruction
// cut off by the end of the code is not listed (a run ends there too).
void ListScript(const uint8_t* code, size_t length, std::vector<std::string>& lines, TRadix radix);
// The listing of code, as above.
std::vector<std::string> ListScript(std::span<const uint8_t> code, TRadix radix);

// ---- Script machine ----------------------------------------------------------

// The machine's state; all zero at start. It keeps its values from one run to
// the next: a script may read registers a previous script left, so whoever
// runs scripts (the main window, one command of the command-line tool) owns
// one machine and passes it to every run, and two owners share nothing.
struct TScriptMachine {
  std::array<uint32_t, 256> R{};  // R0 is the result of a run
  uint8_t Flags = 0;              // C + 2 * Z
  int ParamPosition = 255;        // the register PushParam filled last
  uint32_t Scratch = 0;           // stands in for destination memory out of range

  // R255 <- value; the next PushParam fills R254.
  void BeginParams(uint32_t value);
  // Fills the register below the one filled last (R254, R253, ... down to
  // R0); does nothing once R0 has been filled.
  void PushParam(uint32_t value);
};

// How a run ended.
enum class TRunEnd : uint8_t {
  Finished,        // the program counter left the code (or an instruction ran past its end)
  Stopped,         // the stop function answered true
  DivisionByZero,  // DIV or MOD by 0
  BadInstruction,  // an immediate as destination
};

struct TRunResult {
  uint32_t R0 = 0;  // R0 when the run ended
  TRunEnd End = TRunEnd::Finished;
  uint64_t Executed = 0;  // instructions executed

  // True when the run's R0 is not a result (the check it served fails).
  bool Failed() const { return End != TRunEnd::Finished; }
};

// Asked once per 2^20 instructions; true ends the run (the user pressed Escape,
// or a bound ran out).
using TStopPoll = std::function<bool()>;

// Instructions from one poll of the stop function to the next: 2^20. A fuzzing
// build lowers it (-DVEMBLO_SCRIPT_POLL_BITS=10) so that looping inputs end soon.
#ifndef VEMBLO_SCRIPT_POLL_BITS
#define VEMBLO_SCRIPT_POLL_BITS 20
#endif
inline constexpr uint64_t StopPollInterval = uint64_t{1} << VEMBLO_SCRIPT_POLL_BITS;

// Polls a run makes without a stop function: 64 x 2^20 instructions, far more
// than any real checksum or decryption script needs.
inline constexpr uint64_t DefaultStopPolls = 64;

// A stop function that answers true at its polls-th call (polls >= 1).
TStopPoll StopAfterPolls(uint64_t polls);

// Runs code[0..codeLength) on machine from offset 0 until the program
// counter leaves the code. Memory source operands read source[0..sourceSize);
// memory destination operands use dest[0..destSize) (or the scratch cell
// beyond it). An empty stop means StopAfterPolls(DefaultStopPolls). Two runs
// on one machine must not overlap.
TRunResult RunScript(TScriptMachine& machine, const uint8_t* code, size_t codeLength, const uint8_t* source,
                     size_t sourceSize, uint8_t* dest, size_t destSize, const TStopPoll& stop = {});
