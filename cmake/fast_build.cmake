# The build's own cost. Most of a source file's compile time here goes to the standard library's
# headers and, in the Win32 layer, to windows.h: each target parses them once (precompiled
# headers), and compiles its sources in batches of one file each (a unity build), which takes
# the whole build from scratch to about a third of its compile time on two cores. An edit
# recompiles its batch; configure with -DSNAPKIN_UNITY_BUILD=OFF for one file at a time.
option(SNAPKIN_UNITY_BUILD "Compile each target's sources in batches" ON)
set(SNAPKIN_STD_HEADERS <algorithm> <array> <cstddef> <cstdint> <filesystem> <functional> <map>
    <optional> <span> <string> <string_view> <utility> <vector>)

# snapkin_fast_build(TARGET [EXTRA_HEADER...]): the standard headers, and any extra ones, parsed
# once for TARGET, and its sources compiled in batches.
function(snapkin_fast_build target)
  target_precompile_headers(${target} PRIVATE ${SNAPKIN_STD_HEADERS} ${ARGN})
  if(SNAPKIN_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  endif()
endfunction()
