/*
 * Maps a block ID to the field positions and sizes that let other code handle blocks without
 * knowing each type. The three functions are separate switches that share no state and read no
 * tape bytes: they hand back positions and factors, and the caller applies them to a body.
 * DataLayout and PauseField return nothing for an ID they do not list, while LengthRule answers
 * for every ID.
 */
#include "tape/block_layout.h"

#include "tape/catalogue.h"

std::optional<TDataLayout> DataLayout(uint8_t id) {
  switch (id) {
    // The empty field has Size 0, which TBlockFields::Get reads as 0; that 0 means there is no
    // such field, not that no bits are used.
    case idStandardSpeed: return TDataLayout{StandardSpeedLayout::DataLength, {}, StandardSpeedLayout::Data};
    case idTurboSpeed:
      return TDataLayout{TurboSpeedLayout::DataLength, TurboSpeedLayout::UsedBits, TurboSpeedLayout::Data};
    case idPureData:
      return TDataLayout{PureDataLayout::DataLength, PureDataLayout::UsedBits, PureDataLayout::Data};
    case idC64RomData:
      return TDataLayout{C64RomDataLayout::DataLength, C64RomDataLayout::UsedBits, C64RomDataLayout::Data};
    case idC64TurboData:
      return TDataLayout{C64TurboDataLayout::DataLength, C64TurboDataLayout::UsedBits,
                         C64TurboDataLayout::Data};
    // Direct recording also ends here although its layout has a DataLength, so its data must be
    // reached through DirectRecordingLayout.
    default: return std::nullopt;
  }
}

std::optional<TField> PauseField(uint8_t id) {
  switch (id) {
    case idStandardSpeed: return StandardSpeedLayout::Pause;
    case idTurboSpeed: return TurboSpeedLayout::Pause;
    case idPureData: return PureDataLayout::Pause;
    case idDirectRecording: return DirectRecordingLayout::Pause;
    case idC64RomData: return C64RomDataLayout::Pause;
    case idC64TurboData: return C64TurboDataLayout::Pause;
    case idCswRecording: return CswRecordingLayout::Pause;
    case idGeneralizedData: return GeneralizedLayout::Pause;
    case idPause: return PauseLayout::Pause;
    default: return std::nullopt;
  }
}

TLengthRule LengthRule(uint8_t id) {
  // A fixed body length n: no count field, n added.
  auto fixed = [](int64_t n) { return TLengthRule{{}, 0, n, 0}; };
  // A count field whose value, times multiplier, precedes `plus` bytes.
  auto counted = [](TField count, int64_t multiplier, int64_t plus) {
    // Need reaches just past the count field, the least that must exist to read it. A Turbo speed
    // block with 100 data bytes gives 100 × 1 + 18 = 118 and needs 18 bytes.
    return TLengthRule{count, multiplier, plus, count.End()};
  };
  switch (id) {
    case idStandardSpeed: return counted(StandardSpeedLayout::DataLength, 1, StandardSpeedLayout::Data);
    case idTurboSpeed: return counted(TurboSpeedLayout::DataLength, 1, TurboSpeedLayout::Data);
    case idPureTone: return fixed(PureToneLayout::Size);
    // Each pulse is a WORD, hence the 2: five pulses give 5 × 2 + 1 = 11 bytes.
    case idPulseSequence: return counted(PulseSequenceLayout::PulseCount, 2, PulseSequenceLayout::Pulses);
    case idPureData: return counted(PureDataLayout::DataLength, 1, PureDataLayout::Data);
    case idDirectRecording: return counted(DirectRecordingLayout::DataLength, 1, DirectRecordingLayout::Data);
    case idGeneralizedData: {
      // The stream locator reads all fixed fields, so they must all exist.
      TLengthRule rule = counted(GeneralizedLayout::RestLength, 1, GeneralizedLayout::RestLength.End());
      // The length is still RestLength + 4; only Need rises, from 4 to 18.
      rule.Need = GeneralizedLayout::Tables;
      return rule;
    }
    case idPause: return fixed(PauseLayout::Pause.End());
    case idGroupStart: return counted(GroupStartLayout::NameLength, 1, GroupStartLayout::Name);
    case idGroupEnd:
    case idLoopEnd:
    case idReturn: return fixed(0);
    case idJump: return fixed(JumpLayout::Jump.End());
    case idLoopStart: return fixed(LoopStartLayout::Repetitions.End());
    case idCallSequence: return counted(CallSequenceLayout::CallCount, 2, CallSequenceLayout::Calls);
    case idSelectBlock: {
      TLengthRule rule = counted(SelectBlockLayout::RestLength, 1, SelectBlockLayout::RestLength.End());
      // Need rises from 2 to 3 so that SelectionCount exists as well as RestLength.
      rule.Need = SelectBlockLayout::Selections;
      return rule;
    }
    case idStop48K: return fixed(Stop48KLayout::RestLength.End());
    case idTextDescription: return counted(TextLayout::TextLength, 1, TextLayout::Text);
    case idMessage: return counted(MessageLayout::TextLength, 1, MessageLayout::Text);
    case idArchiveInfo: {
      TLengthRule rule = counted(ArchiveInfoLayout::RestLength, 1, ArchiveInfoLayout::RestLength.End());
      // As with Select block, this takes in the count byte, here StringCount.
      rule.Need = ArchiveInfoLayout::Strings;
      return rule;
    }
    case idHardwareType:
      return counted(HardwareTypeLayout::EntryCount, HardwareTypeLayout::EntrySize,
                     HardwareTypeLayout::Entries);
    case idEmulationInfo: return fixed(EmulationInfoLayout::Size);
    case idCustomInfo: return counted(CustomInfoLayout::InfoLength, 1, CustomInfoLayout::Info);
    case idSnapshot: return counted(SnapshotLayout::SnapshotLength, 1, SnapshotLayout::Snapshot);
    case idGlue: return fixed(GlueLayout::Size);
    // The C64, CSW and signal level blocks come here too, since their layouts also begin with a
    // four-byte RestLength. That field does not count itself, so a value of 30 gives a body of 34
    // bytes.
    default: return counted(UnknownLayout::RestLength, 1, UnknownLayout::RestLength.End());
  }
}
