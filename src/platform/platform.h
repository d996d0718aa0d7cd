#pragma once
// Everything the core asks of the system, gathered so one object can be handed around.
// The Win32 layer fills it with real implementations, the tests with the fake desktop.
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/crypto.h"
#include "platform/desktop_changes.h"
#include "platform/desktop_windows.h"
#include "platform/dialogs.h"
#include "platform/editor_selection.h"
#include "platform/editor_text.h"
#include "platform/event_loop.h"
#include "platform/file_attributes.h"
#include "platform/help_browser.h"
#include "platform/hooks.h"
#include "platform/key_sender.h"
#include "platform/main_window.h"
#include "platform/notices.h"
#include "platform/notification_area.h"
#include "platform/pictures.h"
#include "platform/popup_menu.h"
#include "platform/preview_pane.h"
#include "platform/snapshot_rows.h"
#include "platform/sound.h"
#include "platform/timers.h"
#include "platform/user_registry.h"
#include "platform/window_system.h"

namespace snapkin {

struct Platform {
    FileAttributes* files = nullptr;
    Clock* clock = nullptr;
    Sound* sound = nullptr;
    HelpBrowser* help = nullptr;
    Timers* timers = nullptr;
    EventLoop* loop = nullptr;
    SnapshotRows* rows = nullptr;
    WindowSystem* windows = nullptr;
    Clipboard* clipboard = nullptr;
    Hooks* hooks = nullptr;
    KeySender* keys = nullptr;
    PopupMenu* popup = nullptr;
    MainWindow* window = nullptr;
    NotificationArea* tray = nullptr;
    Pictures* pictures = nullptr;
    Dialogs* dialogs = nullptr;
    DesktopWindows* desktop = nullptr;
    PreviewPane* preview = nullptr;
    MessageBoxes* messages = nullptr;
    EditorSelection* selection = nullptr;
    EditorReader* editors = nullptr;
    ProgramExit* exit = nullptr;
    UserRegistry* registry = nullptr;
    ProgramFile* programFile = nullptr;
    DesktopChanges* changes = nullptr; // none: nothing is signalled, every question is asked
    CodePage* codePage = nullptr;
    Notices* notices = nullptr; // none: nothing is shown
    Crypto* crypto = nullptr;   // none: nothing can be encrypted
};

} // namespace snapkin
