#pragma once
#include <windows.h>

namespace snapkin::win32 {

// How many visible controls of the calling thread's visible windows show text that does not
// fit them in the font they draw with. Fonts are objects of this process, so the count is
// made here and handed to the tests through a query of the main window.
int countClippedText();

} // namespace snapkin::win32
