#pragma once
// A program wired to the fake desktop, with its folders in a fresh temp folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_desktop.h"
#include "program.h"
#include "temp_folder.h"

namespace snapkin::fake {

struct ShellFixture : ::testing::Test {
    FakeDesktop desktop;
    TempFolder folder;
    Program program;

    ShellFixture() {
        desktop.wire(program);
        program.folders = makeFolders(folder.path());
    }
    Journal& journal() { return desktop.shell.journal; }
    // The icons the notification area shows now, by picture name.
    std::vector<std::string> trayIcons() {
        std::vector<std::string> names;
        for (const auto& [key, record] : desktop.shell.tray.icons)
            names.push_back(FakePictures::nameOf(record.icon));
        return names;
    }
    // What was journalled since `mark` (an earlier journal size).
    Journal since(std::size_t mark) {
        return Journal(journal().begin() + static_cast<std::ptrdiff_t>(mark), journal().end());
    }
};

} // namespace snapkin::fake
