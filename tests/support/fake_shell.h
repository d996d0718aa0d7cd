#pragma once
// Fakes of the main window, tray, dialogs, screen, timers and event loop. Each call they get
// is written to one shared journal, so a test can check the order of everything start-up and
// the handlers do.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_desktop_changes.h"
#include "platform/notification_area.h"
#include "platform/platform.h"
#include "util/bytes.h"

namespace snapkin::fake {

using Journal = std::vector<std::string>;

// Icon handles are 0x100 plus the picture's number, so a record names its picture.
class FakePictures : public Pictures {
public:
    std::uint32_t iconHandle(PictureId id) override {
        return 0x100 + static_cast<std::uint32_t>(id);
    }
    static std::string nameOf(std::uint32_t handle);
};

class FakeMainWindow : public MainWindow {
public:
    explicit FakeMainWindow(Journal& journal) : journal_(journal) {}
    void load() override;
    WindowId handle() override { return loaded ? kHandle : 0; }
    void setIcon(std::uint32_t iconHandle) override;
    void setCaption(const std::string& text) override;
    std::string caption() override {
        noteCall(calls, "caption");
        return caption_;
    }
    bool isMinimized() override { return minimized; }
    void setWindowState(WindowState state) override;
    void setVisible(bool v) override;
    bool isVisible() override { return visible; }
    void moveTo(int leftPixels, int topPixels) override;
    void setPreviewBackground(FormColour colour) override;
    void focusHoldfocus() override;
    void setDisableButton(const std::string& caption, FormColour background) override;
    void openPopupMenu() override;

    static constexpr WindowId kHandle = 0x2A0;
    bool loaded = false;
    bool visible = false;
    bool minimized = false;
    std::uint32_t icon = 0;
    int left = 0, top = 0;
    FormColour previewBackground = 0;
    std::string disableCaption = "Disable";
    FormColour disableColour = kButtonFace;
    std::function<void()> onResize;    // the window's resize event
    std::function<void()> onPopupMenu; // what the user does while the popup is open
    SystemCalls* calls = nullptr;

private:
    Journal& journal_;
    std::string caption_;
};

// Keeps the icons the shell shows, keyed by window and icon id, as the shell does.
class FakeNotificationArea : public NotificationArea {
public:
    explicit FakeNotificationArea(Journal& journal) : journal_(journal) {}
    bool addIcon(std::span<const std::uint8_t> record) override;
    void deleteIcon(std::span<const std::uint8_t> record) override;
    static TrayIconRecord decode(std::span<const std::uint8_t> record);

    std::map<std::pair<std::uint32_t, std::uint32_t>, TrayIconRecord> icons;
    std::vector<Bytes> records; // every record handed over, in order
    int refuseAdds = 0;         // so many adds fail next, as while the shell is not ready

private:
    Journal& journal_;
};

class FakeNotices : public Notices {
public:
    void show(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

class FakeDialogs : public Dialogs {
public:
    explicit FakeDialogs(Journal& journal) : journal_(journal) {}
    void showScreenResNotice() override { journal_.push_back("notice"); }
    void showAboutBox() override;
    void showOptionsDialog() override;
    void showFindWindow() override { journal_.push_back("find window"); }
    std::function<void()> whileOpen; // runs while the About box or options dialog is open

private:
    Journal& journal_;
};

struct OtherWindow {
    WindowId handle = 0;
    std::string caption;
};

class FakeDesktopWindows : public DesktopWindows {
public:
    FakeDesktopWindows(Journal& journal, FakeMainWindow& own) : journal_(journal), own_(own) {}
    ScreenMetrics screen() override { return metrics; }
    WindowId findTopLevelByCaption(const std::string& caption) override;
    WindowId findOtherTopLevelByCaption(const std::string& caption, WindowId except) override;
    void restoreAndBringToFront(WindowId window) override;
    // Another program opens a top-level window, or renames one, with the system's signal.
    void open(const OtherWindow& window);
    void rename(WindowId window, const std::string& caption);
    ScreenMetrics metrics;
    std::vector<OtherWindow> others;
    SystemCalls* calls = nullptr;
    FakeDesktopChanges* changes = nullptr;

private:
    Journal& journal_;
    FakeMainWindow& own_;
};

class FakeProgramExit : public ProgramExit {
public:
    explicit FakeProgramExit(Journal& journal) : journal_(journal) {}
    void endAtOnce() override {
        ended = true;
        journal_.push_back("end");
    }
    bool ended = false;

private:
    Journal& journal_;
};

// The whole shell side of the fake desktop.
struct FakeShell {
    FakeShell() = default;
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    Journal journal;
    FakePictures pictures;
    FakeMainWindow window{journal};
    FakeNotificationArea tray{journal};
    FakeNotices notices;
    FakeDialogs dialogs{journal};
    FakeDesktopWindows desktop{journal, window};
    FakeProgramExit exit{journal};

    void fill(Platform& p);
};

} // namespace snapkin::fake
