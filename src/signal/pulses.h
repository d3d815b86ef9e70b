// The pulse generator: walks a tape's blocks in playing order and emits the
// pulses of every block that carries sound, through the pulse writer. WAV
// rendering and live playback drive the same walk; only the pulse writer's
// buffer hand-over differs (LiveMode).
//
// To be used as follows: make a render session (render_session.h), set its
// sample buffer (WritePos, BufferEnd) and PlayBlock (the block to start
// from), then call RunTape. The caller runs the consistency check first; the walk itself
// reads every field within its block and always ends (tape_flow.h).
#pragma once

#include <cstdint>

#include "signal/render_session.h"

// Resets the level and the sample grid, lets the MIC circuit settle, walks
// from PlayBlock to the end of the tape and emits the closing pause (2200 ms
// live, 1000 ms otherwise); PlayBlock follows the block being played and
// ends past LastBlock. Throws EPlayCancel when cancelled, ECSWError for a
// CSW block that cannot be decoded, and what the pulse writer throws.
void RunTape(TRenderSession& session);
// The same from a mark of an earlier walk (tape_flow.h) rather than from
// PlayBlock; a live walk notes each block it comes to in Walked.
void RunTape(TRenderSession& session, const TFlowMark& from);

// Emits the pulses of block i (nothing for blocks without sound).
void EmitBlock(TRenderSession& session, int i);

// Emits a pause of ms milliseconds: nothing for 0; else a toggling edge of
// 1 ms (half of it for a 1 ms pause) and the line low for the rest.
void EmitPause(TRenderSession& session, int ms);
