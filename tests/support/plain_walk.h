// The consistency check's walk written down plainly, as the player walks a
// tape: every block of a loop or a called sequence is walked, and its content
// checked, on every pass. Tests and the fuzz harness hold the real check
// against it on tapes where it ends within a step budget:
//   const std::optional<std::string> expected = PlainWalk(tape, 1, 100000);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tape/auxproc.h"
#include "tape/block_fields.h"
#include "tape/catalogue.h"
#include "tape/consistency.h"
#include "tape/csw_pulses.h"
#include "tape/errors.h"
#include "tape/tapes.h"

// The check's message from block start ("" when consistent), or nothing when
// the walk takes more than maxSteps blocks. Steps holds the blocks walked.
inline std::optional<std::string> PlainWalk(const TTape& tape, int start, int64_t maxSteps,
                                            int64_t* steps = nullptr) {
  const int last = tape.LastBlock;
  std::vector<bool> visited(size_t(last) + 1);
  int loopStart = 0, loopLeft = 0, callBlock = 0, callIndex = 0;
  auto fail = [](int block, const std::string& text) {
    return "Block " + TRadix{}.NumText(block) + ": " + text;
  };
  int64_t walked = 0;
  int c = start;
  while (c <= last) {
    if (++walked > maxSteps) return std::nullopt;
    if (steps) *steps = walked;
    visited[size_t(c)] = true;
    const TBlockFields f(tape, c);
    switch (tape.BlockId(c)) {
      case 0x18:
        try {
          const int64_t size = f.DWord(0) >= 10 ? int64_t(f.DWord(0)) - 10 : 0;
          // A count past the stored one is wrong whatever follows.
          if (CswCountPulses(f.Bytes(14, size), f.Byte(9), f.DWord(10)) != f.DWord(10))
            return fail(c, "Wrong number of pulses");
        } catch (const ECSWError& e) {
          return fail(c, e.what());
        }
        ++c;
        break;
      case 0x19: {
        const int asp = f.Byte(11) == 0 ? 256 : f.Byte(11);
        const int64_t stream = 18 + int64_t(asp) * (2 * f.Byte(10) + 1);
        // Entries beyond the block read as symbol 0.
        for (int64_t k = 0; k < f.DWord(6) && stream + 3 * k < f.Available(); ++k)
          if (f.Byte(stream + 3 * k) >= asp)
            return fail(c, "Pilot symbol " + TRadix{}.NumText(f.Byte(stream + 3 * k)) + " at offset " +
                               TRadix{}.NumText(k) + " undefined");
        if (f.DWord(12) > 0) {
          const int asd = f.Byte(17) == 0 ? 256 : f.Byte(17);
          const int nb = GeneralizedBitsPerSymbol(f.Byte(17));
          const int64_t data =
              (f.DWord(6) > 0 ? stream + 3 * int64_t(f.DWord(6)) : 18) + int64_t(asd) * (2 * f.Byte(16) + 1);
          try {
            CheckDataSymbols(asd, int64_t(f.DWord(12)) * nb, f.Bytes(data, f.Available()), TRadix{});
          } catch (const EConvertError& e) {
            return fail(c, e.what());
          }
        }
        ++c;
        break;
      }
      case 0x23: {
        const int t = c + int16_t(f.Word(0));
        if (t == c) return fail(c, "Wrong jump - infinite loop");
        if (t < 1 || t > last) return fail(c, "Jump to non-existent block " + TRadix{}.NumText(t));
        if (t == c + 1) return fail(c, "Wrong jump - useless");
        c = visited[size_t(t)] ? last + 1 : t;
        break;
      }
      case 0x24:
        if (loopStart) return fail(c, "Forbidden loop nesting");
        loopStart = c;
        loopLeft = f.Word(0);
        if (loopLeft < 2)
          return fail(c, "Loop useless - number of repetitions is " + TRadix{}.NumText(loopLeft));
        ++c;
        break;
      case 0x25:
        if (!loopStart) return fail(c, "Loop end without loop start");
        if (--loopLeft == 0) {
          loopStart = 0;
          ++c;
        } else {
          c = loopStart + 1;
        }
        break;
      case 0x26: {
        if (callBlock) return fail(c, "Forbidden call nesting");
        if (f.Word(0) == 0) return fail(c, "Empty call sequence");
        const int t = c + int16_t(f.Word(2));
        if (t < 1 || t > last) return fail(c, "Call to non-existent block " + TRadix{}.NumText(t));
        callBlock = c;
        callIndex = 0;
        c = t;
        break;
      }
      case 0x27: {
        if (!callBlock) return fail(c, "Return without call");
        const TBlockFields call(tape, callBlock);
        if (++callIndex < call.Word(0)) {
          const int t = callBlock + int16_t(call.Word(2 + 2 * callIndex));
          if (t < 1 || t > last) return fail(callBlock, "Call to non-existent block " + TRadix{}.NumText(t));
          c = t;
        } else {
          c = callBlock + 1;
          callBlock = 0;
        }
        break;
      }
      default: ++c;
    }
  }
  if (loopStart) return fail(loopStart, "Unfinished loop");
  if (callBlock) return fail(callBlock, "Call without return");
  return std::string();
}
