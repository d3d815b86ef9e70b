// The script machine's parameter registers and the bounded stop function.
#include "script/interpreter.h"

void TScriptMachine::BeginParams(uint32_t value) {
  R[255] = value;
  ParamPosition = 255;
}

void TScriptMachine::PushParam(uint32_t value) {
  if (ParamPosition <= 0) return;
  --ParamPosition;
  R[ParamPosition] = value;
}

TStopPoll StopAfterPolls(uint64_t polls) {
  return [left = polls]() mutable {
    if (left > 0) --left;
    return left == 0;
  };
}
