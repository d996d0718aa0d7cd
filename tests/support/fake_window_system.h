#pragma once
#include <map>
#include <string>
#include <vector>

#include "fake_desktop_changes.h"
#include "platform/window_system.h"
#include "util/unicode_text.h"

namespace snapkin::fake {

// Windows with captions, minimized state and children in z-order, and a foreground window.
// Like Windows and Wine, the first child of no window (id 0) is no window, unless a test
// sets `childOfNoWindow` to model a system that answers with its top-level window.
class FakeWindowSystem : public WindowSystem {
public:
    struct Window {
        std::string caption; // as the single-byte functions give it
        // As the system holds it, in UTF-8; empty: the caption read as ISO 8859-1.
        std::string unicodeCaption;
        bool minimized = false;
        std::vector<WindowId> children; // top of the z-order first
        std::string className;
        WindowId owner = 0;
        bool visible = true;
    };

    // Adds a window at the top of its parent's z-order (parent 0: a top-level window).
    WindowId add(const std::string& caption, WindowId parent = 0) {
        WindowId id = nextId_++;
        windows[id].caption = caption;
        if (parent != 0) {
            auto& kids = windows[parent].children;
            kids.insert(kids.begin(), id);
        }
        return id;
    }
    // A top-level window with a child whose own child has the given caption.
    WindowId addNested(const std::string& caption, const std::string& grandchildCaption) {
        WindowId top = add(caption);
        add(grandchildCaption, add("", top));
        return top;
    }

    // What the user or another program does, with the signals the system would send.
    void bringToFront(WindowId w) {
        foreground = w;
        if (changes) changes->changed(DesktopChange::ForegroundWindow);
    }
    void rename(WindowId w, const std::string& caption) {
        windows[w].caption = caption;
        if (changes) changes->changed(DesktopChange::ForegroundWindow);
    }

    WindowId foregroundWindow() override {
        noteCall(calls, "foregroundWindow");
        return foreground;
    }
    bool isMinimized(WindowId w) override {
        noteCall(calls, "isMinimized");
        return find(w) && find(w)->minimized;
    }
    WindowId firstChild(WindowId w) override {
        noteCall(calls, "firstChild");
        if (w == 0) return childOfNoWindow;
        const Window* win = find(w);
        return win && !win->children.empty() ? win->children.front() : 0;
    }
    std::size_t captionLength(WindowId w) override {
        noteCall(calls, "captionLength");
        captionsAsked.push_back(w);
        if (lengthOverride.count(w)) return lengthOverride[w];
        return find(w) ? find(w)->caption.size() : 0;
    }
    std::string captionText(WindowId w, std::size_t bufferChars) override {
        noteCall(calls, "captionText");
        if (!find(w) || bufferChars == 0) return {};
        return find(w)->caption.substr(0, bufferChars - 1);
    }

    std::string captionUnicode(WindowId w) override {
        const Window* win = find(w);
        if (!win) return {};
        if (!win->unicodeCaption.empty()) return win->unicodeCaption;
        std::u32string text(win->caption.begin(), win->caption.end());
        for (char32_t& c : text)
            c &= 0xFF;
        return utf8Of(text);
    }

    std::string className(WindowId w) override {
        noteCall(calls, "className");
        return find(w) ? find(w)->className : std::string();
    }
    WindowId ownerWindow(WindowId w) override {
        noteCall(calls, "ownerWindow");
        return find(w) ? find(w)->owner : 0;
    }
    // Top-level windows in the order they were added, the newest first (the top of the z-order).
    std::vector<WindowId> visibleTopLevelWindows() override {
        std::vector<WindowId> found;
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            if (it->second.visible && !isChild(it->first)) found.push_back(it->first);
        return found;
    }

    std::map<WindowId, Window> windows;
    WindowId foreground = 0;
    WindowId childOfNoWindow = 0;
    // A length the system reports that differs from the caption (a caption that changes).
    std::map<WindowId, std::size_t> lengthOverride;
    std::vector<WindowId> captionsAsked;
    SystemCalls* calls = nullptr;
    FakeDesktopChanges* changes = nullptr;

private:
    bool isChild(WindowId w) const {
        for (const auto& [id, window] : windows)
            for (WindowId child : window.children)
                if (child == w) return true;
        return false;
    }
    Window* find(WindowId w) {
        auto it = windows.find(w);
        return it == windows.end() ? nullptr : &it->second;
    }
    WindowId nextId_ = 0x100;
};

} // namespace snapkin::fake
