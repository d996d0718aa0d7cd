#pragma once
#include <windows.h>

#include <functional>

#include "platform/preview_pane.h"
#include "win32/window_class.h"

namespace snapkin::win32 {

// Picture1 with Image1 inside it, and Label1 beneath: the main window's preview pane. Image1
// is a child window that draws the core's picture stretched to its place.
class Win32PreviewPane : public PreviewPane {
public:
    Win32PreviewPane() = default;
    Win32PreviewPane(const Win32PreviewPane&) = delete;
    Win32PreviewPane& operator=(const Win32PreviewPane&) = delete;

    // Creates Image1 inside Picture1; the main window calls it once its controls exist.
    void attach(HWND picture1, HWND label1, int twipsPerPixelX, int twipsPerPixelY);

    void showImage(const ImageControl& image) override;
    void setPictureBoxVisible(bool visible) override;
    std::optional<TwipsSize> pictureBoxInnerSize() override;
    TwipsSize pictureBoxOuterSize() override;
    void setLabelCaption(const std::string& text) override;

private:
    friend struct WindowObjectClass<Win32PreviewPane>;
    LRESULT onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void paintImage(HWND hwnd);

    HWND picture1_ = nullptr;
    HWND label1_ = nullptr;
    HWND image1_ = nullptr;
    int twipsX_ = 15;
    int twipsY_ = 15;
    ImageControl image_;
};

// Message boxes owned by the main window.
class Win32MessageBoxes : public MessageBoxes {
public:
    explicit Win32MessageBoxes(std::function<HWND()> owner) : owner_(std::move(owner)) {}
    void showMessage(const std::string& text, const std::string& title) override;
    bool askYesNo(const std::string& text, const std::string& title) override;

private:
    std::function<HWND()> owner_;
};

} // namespace snapkin::win32
