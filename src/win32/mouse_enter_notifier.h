#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>

namespace snapkin::win32 {

// Tells a form which of its controls the pointer has entered, as "Names(7)" or "CopyButton",
// on the form's own thread. It watches the form's mouse messages as they are dispatched
// (preview), finds the innermost named control under the pointer, and reports it once per
// entry; moving onto the bare form or out of it ends the entry.
class MouseEnterNotifier {
public:
    explicit MouseEnterNotifier(std::function<void(const std::string&)> onEnter)
        : onEnter_(std::move(onEnter)) {}

    void attach(HWND form) { form_ = form; }
    // Names a control; unnamed windows inside it count as part of it.
    void name(HWND control, std::string description) { names_[control] = std::move(description); }
    void preview(const MSG& msg);

private:
    HWND namedControlAt(POINT screenPoint) const;

    std::function<void(const std::string&)> onEnter_;
    HWND form_ = nullptr;
    std::map<HWND, std::string> names_;
    HWND entered_ = nullptr;
};

} // namespace snapkin::win32
