#pragma once
// The program on the fake desktop, with what the shell's tests look at.
#include <gtest/gtest.h>

#include <algorithm>

#include "program_on_fake_desktop.h"

namespace snapkin::fake {

struct ShellFixture : ::testing::Test, ProgramOnFakeDesktop {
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
