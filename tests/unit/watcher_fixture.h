#pragma once
// The watcher's view of the desktop: the default presets, the program's own main window, and
// windows put in front with or without an inner caption.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "program_on_fake_desktop.h"
#include "settings/presets_file.h"

namespace snapkin {

struct WatcherTest : ::testing::Test, fake::ProgramOnFakeDesktop {
    fake::FakeWindowSystem& windows = desktop.windows;

    WatcherTest() {
        program.folders.dataFolder = folder.path();
        program.presetList = defaultPresets();
        windows.setMainWindow(windows.add(" Snapkin !"));
    }
    // Puts a new window in front; with an inner caption it gets a child with such a child.
    WindowId front(const std::string& caption, const char* inner = nullptr) {
        windows.foreground = inner ? windows.addNested(caption, inner) : windows.add(caption);
        return windows.foreground;
    }
    const std::array<std::string, 2>& captions() const { return program.watch.windowCaptions; }
};

} // namespace snapkin
