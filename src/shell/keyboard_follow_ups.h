#pragma once
// What the hook events ask for on the user-interface thread: the decisions are watch/'s, the
// follow-ups act on the tray, the timers and the snapshot request here.
#include <cstdint>

#include "watch/keyboard_handlers.h"

namespace snapkin {

struct Program;

// A toggle key release: sets `ToggleIsPlus`, stops `Timer1` and starts `TimerPlusMinus`.
void startToggleFollowUp(Program& program, bool isPlus);
// The function key: restarts the auto-snap interval and sets `SnapAction` to the request.
void requestSnapshot(Program& program, std::int16_t request);
// A button press while the tray popup is shown closes it.
void dismissPopup(Program& program);

// The program's handlers of the hook instances: watch/'s decisions over `Program::keyboard`,
// with their follow-ups run on the user-interface thread.
class ProgramKeyboardHandlers final : public KeyboardHandlers {
public:
    explicit ProgramKeyboardHandlers(Program& program);
    void runFollowUp(std::uint8_t followUp) override;

private:
    Program& program_;
};

} // namespace snapkin
