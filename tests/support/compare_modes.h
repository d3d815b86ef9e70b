// Sets the block and tape compare modes for one test and restores them
// afterwards.
#pragma once

#include "tape/settings.h"

class CompareModesScope {
 public:
  CompareModesScope(int blockMode, int tapeMode) : SavedBlock(BlockCompareMode), SavedTape(TapeCompareMode) {
    BlockCompareMode = blockMode;
    TapeCompareMode = tapeMode;
  }
  ~CompareModesScope() {
    BlockCompareMode = SavedBlock;
    TapeCompareMode = SavedTape;
  }
  CompareModesScope(const CompareModesScope&) = delete;
  CompareModesScope& operator=(const CompareModesScope&) = delete;

 private:
  int SavedBlock, SavedTape;
};
