// The program-wide script machine and its parameter registers.
#include "script/interpreter.h"

namespace {

TScriptMachine Machine;

}  // namespace

TScriptMachine& ScriptMachine() { return Machine; }

void BeginParams(uint32_t value) {
  Machine.R[255] = value;
  Machine.ParamPosition = 255;
}

void PushParam(uint32_t value) {
  if (Machine.ParamPosition <= 0) return;
  --Machine.ParamPosition;
  Machine.R[Machine.ParamPosition] = value;
}

TStopPoll StopAfterPolls(uint64_t polls) {
  return [left = polls]() mutable {
    if (left > 0) --left;
    return left == 0;
  };
}
