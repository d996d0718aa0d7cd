#pragma once

namespace snapkin {

struct Program;

// The main window's timer events: Timer1 runs the main tick, TimerGrab counts towards
// auto-snaps and TimerPlusMinus follows up a plus/minus toggle key.
void timer1Event(Program& program);
void timerGrabEvent(Program& program);
void timerPlusMinusEvent(Program& program);

} // namespace snapkin
