#pragma once
// The base of the native tests: a program wired to the fake desktop, its folders in a fresh
// temp folder (the data folder, "Data/", is not created).
#include "fake_desktop.h"
#include "program.h"
#include "temp_folder.h"

namespace snapkin::fake {

struct ProgramOnFakeDesktop {
    FakeDesktop desktop;
    TempFolder folder;
    Program program;

    ProgramOnFakeDesktop() {
        desktop.wire(program);
        program.folders = makeFolders(folder.path());
    }
};

} // namespace snapkin::fake
