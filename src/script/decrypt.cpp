/*
 * Runs a decryption script over a block's data and turns the bit count it leaves in R0 into an
 * output length in bytes.
 */
#include "script/decrypt.h"

TDecryptResult RunDecryption(TScriptMachine& machine, std::span<const uint8_t> script,
                             std::span<const uint8_t> source, int lastBits, int32_t baseAddress,
                             std::span<uint8_t> dest, const TStopPoll& stop) {
  machine.BeginParams(static_cast<uint32_t>(baseAddress));
  machine.PushParam(static_cast<uint32_t>(source.size()));
  machine.PushParam(static_cast<uint32_t>(lastBits));
  const TRunResult run = RunScript(machine, script.data(), script.size(), source.data(), source.size(),
                                   dest.data(), dest.size(), stop);
  TDecryptResult result;
  result.Bits = run.R0;
  result.Failed = run.Failed();
  // Widened to 64 bits first so that adding 7 cannot wrap; 17 bits give 3 bytes, with 1 bit used
  // in the last.
  result.Length = (int64_t(run.R0) + 7) / 8;
  result.LastBits = run.R0 % 8 == 0 ? 8 : int(run.R0 % 8);
  if (result.Length > static_cast<int64_t>(dest.size())) {
    result.Length = static_cast<int64_t>(dest.size());
    result.LastBits = 8;
  }
  return result;
}
