#pragma once

namespace snapkin {

struct Program;

// The main window's timer events. Timer1 is the main tick; for now it only ends the program
// once "Close Snapkin" has been chosen. TimerGrab counts towards auto-snaps and
// TimerPlusMinus follows up a toggle key; both are filled in with those features.
void timer1Event(Program& program);
void timerGrabEvent(Program& program);
void timerPlusMinusEvent(Program& program);

} // namespace snapkin
