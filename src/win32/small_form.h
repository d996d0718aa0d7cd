#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string_view>

#include "shell/form_text.h"
#include "win32/gdi_cache.h"
#include "win32/window_class.h"

namespace snapkin::win32 {

// A small fixed-size form (the screen-resolution notice, the About box) built from the
// core's places in twips, centred on the screen, shown modally.
class SmallForm {
public:
    struct FormDesign {
        const char* caption = "";
        bool titleBar = true; // false: a raised frame and no caption at all
        int widthTwips = 0;   // the client area
        int heightTwips = 0;
        FormColour background = kButtonFace;
    };

    SmallForm(HINSTANCE instance, const ScreenMetrics& screen, const FormDesign& design);
    SmallForm(const SmallForm&) = delete;
    SmallForm& operator=(const SmallForm&) = delete;
    ~SmallForm();

    HWND window() const { return window_; }
    const ScreenMetrics& screen() const { return screen_; }
    HWND addPanel(const TwipsRect& place, FormColour colour);
    // `parent` is the form or one of its panels. A label with a click id reports clicks and
    // shows the hand pointer.
    HWND addLabel(HWND parent, const FormLabel& label, FormColour background, int clickId = 0);
    HWND addButton(const TwipsRect& place, std::string_view text, int id);
    HWND addIcon(HWND parent, const PixelRect& place, HICON icon, FormColour background);
    void close();

    // Control notifications: the control's id and the notification code.
    std::function<void(int id, int code)> onCommand;

private:
    friend struct WindowObjectClass<SmallForm>;
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

    struct Colours {
        FormColour text;
        FormColour background;
    };
    HWND window_ = nullptr;
    ScreenMetrics screen_;
    FormColour background_;
    GdiCache gdi_;
    std::map<HWND, Colours> colours_;
    std::map<HWND, bool> clickable_;
};

} // namespace snapkin::win32
