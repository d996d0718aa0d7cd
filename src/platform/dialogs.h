#pragma once

namespace snapkin {

// The program's modal windows. Each returns when its window has closed.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showScreenResNotice() = 0;
    virtual void showAboutBox() = 0;
    virtual void showOptionsDialog() = 0;
    // The "Find" window, not modal: returns at once, the window open in front.
    virtual void showFindWindow() = 0;
};

} // namespace snapkin
