#include "script/describe_all.h"

#include <optional>

#include "script/checksum.h"
#include "script/decode_info.h"
#include "tape/auxproc.h"
#include "tape/catalogue.h"
#include "tape/describe.h"

namespace {

uint32_t VerdictColor(bool passed) { return passed ? clBlack : clRed; }

// One walk over the tape. The checksum parameters in force are those of the
// last record seen; they apply to data blocks inside a group and to the data
// block right after a record (the after-record state), and a record with the
// group checksum option inside a group decides every later data block of
// that group with one check over the group's joined data.
class TDescriptionPass {
 public:
  TDescriptionPass(TScriptMachine& machine, const TTape& tape, TBlockLooks& looks, TRadix radix,
                   const TStopPoll& stop)
      : Machine(machine), Tape(tape), Looks(looks), Radix(radix), Stop(stop) {
    if (Stop) Watch = [this] { return Stopped = Stopped || Stop(); };
  }

  void Run(std::vector<std::string>& descriptions) {
    descriptions.resize(static_cast<size_t>(Tape.LastBlock));
    CoverBlocks(Looks, Tape.LastBlock);
    for (int i = 1; i <= Tape.LastBlock; ++i) {
      descriptions[i - 1] = DescribeBlock(Tape, i, Radix, Looks[i]);
      Looks[i].Flags &= ~uint32_t(bfGroupChecksum);
      Step(i);
    }
  }

 private:
  void Step(int i) {
    const uint8_t id = Tape.BlockId(i);
    if (IsDecodableBlock(id)) {
      ColourData(i);
      AfterRecord = false;
    } else if (id == idGroupStart) {
      InGroup = true;
      GroupFirst = i + 1;
      AfterRecord = false;
    } else if (id == idGroupEnd) {
      InGroup = false;
      GroupRunning = false;
      AfterRecord = false;
    } else if (std::optional<TDecodeInfo> record = ReadDecodeInfo(Tape, i)) {
      TakeRecord(*record);
    }
  }

  void ColourData(int i) {
    TBlockLook& look = Looks[i];
    if (GroupRunning) {
      look.Flags |= bfGroupChecksum;
      look.Color = VerdictColor(GroupPassed);
      return;
    }
    const TChecksumParams& params = InGroup || AfterRecord ? InForce : Defaults;
    look.Color = VerdictColor(Verify(params, BlockData(Tape, i)));
  }

  void TakeRecord(TDecodeInfo& record) {
    AfterRecord = true;
    if (record.ChecksumSize == 0) {
      InForce.Size = 0;
    } else if (record.ChecksumSize != UsePreviousChecksum) {
      InForce.Size = record.ChecksumSize;
      InForce.Pos = record.ChecksumPos;
      InForce.Script = std::move(record.ChecksumScript);
    }
    if ((record.Options & optGroupChecksum) != 0 && InGroup) {
      GroupPassed = GroupVerdict();
      GroupRunning = true;
    }
  }

  // The verdict of the group checksum with the parameters in force. Records
  // of one group share the joined data, and a record that repeats the last
  // parameters repeats their verdict, so a group full of records costs one
  // join and few checks.
  bool GroupVerdict() {
    if (JoinedFirst != GroupFirst) {
      JoinGroupData();
      JoinedFirst = GroupFirst;
      CheckedParams.reset();
    }
    if (!CheckedParams || *CheckedParams != InForce) {
      // Without a script only the position changes from record to record:
      // the group's XOR is worked out once, not once a record.
      CheckedPassed = InForce.Script.empty()
                          ? VerifyXorChecksum(Joined, InForce.Size, InForce.Pos, JoinedXor).Passed
                          : Verify(InForce, Joined);
      CheckedParams = InForce;
    }
    return CheckedPassed;
  }

  // Once the pass has been told to stop, later scripts fail without running:
  // each would otherwise run a whole poll interval before hearing it, which
  // adds up on a tape of many blocks.
  bool Verify(const TChecksumParams& params, std::span<const uint8_t> data) {
    if (Stopped && RunsScript(params, data)) return false;
    return VerifyChecksum(Machine, params, data, Watch).Passed;
  }

  void JoinGroupData() {
    Joined.clear();
    int64_t wholeBytes = 0;
    int lastBits = 0;
    for (int k = GroupFirst; k <= Tape.LastBlock && Tape.BlockId(k) != idGroupEnd; ++k) {
      if (!IsDecodableBlock(Tape.BlockId(k))) continue;
      const TDataLocation where = Tape.LocateData(k);
      AppendBits(Joined, wholeBytes, lastBits, where.LastBits, where.WholeBytes,
                 Tape.Image.data() + where.DataOffset);
    }
    JoinedXor = XorOfBytes(Joined);
  }

  TScriptMachine& Machine;
  const TTape& Tape;
  TBlockLooks& Looks;
  const TRadix Radix;
  const TStopPoll& Stop;
  TStopPoll Watch;  // Stop, noting when it said stop; empty when Stop is
  bool Stopped = false;
  const TChecksumParams Defaults;
  TChecksumParams InForce;
  bool InGroup = false;
  int GroupFirst = 0;  // first block after the last Group start
  bool AfterRecord = false;
  bool GroupRunning = false;
  bool GroupPassed = false;

  std::vector<uint8_t> Joined;  // the joined data of the group starting at JoinedFirst
  uint8_t JoinedXor = 0;        // the XOR of all bytes of Joined
  int JoinedFirst = -1;
  std::optional<TChecksumParams> CheckedParams;
  bool CheckedPassed = false;
};

}  // namespace

void DescribeAll(TScriptMachine& machine, const TTape& tape, std::vector<std::string>& descriptions,
                 TBlockLooks& looks, TRadix radix, const TStopPoll& stop) {
  TDescriptionPass(machine, tape, looks, radix, stop).Run(descriptions);
}

bool RedescribeBlock(TScriptMachine& machine, const TTape& tape, int i,
                     std::vector<std::string>& descriptions, TBlockLooks& looks, TRadix radix,
                     const TStopPoll& stop) {
  if (descriptions.size() < static_cast<size_t>(tape.LastBlock))
    descriptions.resize(static_cast<size_t>(tape.LastBlock));
  CoverBlocks(looks, tape.LastBlock);
  descriptions[i - 1] = DescribeBlock(tape, i, radix, looks[i]);
  if (!IsDecodableBlock(tape.BlockId(i))) return false;
  const TBlockChecksum check = CheckBlockChecksum(machine, tape, i, stop);
  if (check.GroupCovered) {
    DescribeAll(machine, tape, descriptions, looks, radix, stop);
    return true;
  }
  looks[i].Color = VerdictColor(check.Passed);
  return false;
}
