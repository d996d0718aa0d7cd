# Precompiled headers: most of a source file's compile time here goes to the standard library's
# headers and, in the Win32 layer, to windows.h; each target parses them once.
set(SNAPKIN_STD_HEADERS <algorithm> <array> <cstddef> <cstdint> <filesystem> <functional> <map>
    <optional> <span> <string> <string_view> <utility> <vector>)

# snapkin_precompile(TARGET [EXTRA_HEADER...]): the standard headers, and any extra ones, parsed
# once for TARGET.
function(snapkin_precompile target)
  target_precompile_headers(${target} PRIVATE ${SNAPKIN_STD_HEADERS} ${ARGN})
endfunction()
