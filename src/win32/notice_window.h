#pragma once
// The small window that tells the user what a snapshot could not do. It stands above other
// windows near the notification area and never takes the focus, so the user's typing goes on
// where it was; its close box hides it.
#include <windows.h>

#include "platform/notices.h"

namespace snapkin::win32 {

class Win32NoticeWindow : public Notices {
public:
    static constexpr const char* kClassName = "SnapkinNotice";
    static constexpr const char* kCaption = "Snapkin";

    explicit Win32NoticeWindow(HINSTANCE instance) : instance_(instance) {}
    Win32NoticeWindow(const Win32NoticeWindow&) = delete;
    Win32NoticeWindow& operator=(const Win32NoticeWindow&) = delete;
    ~Win32NoticeWindow() override;

    void show(const std::string& text) override;

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    bool create();

    HINSTANCE instance_;
    HWND window_ = nullptr;
    HWND text_ = nullptr;
};

} // namespace snapkin::win32
