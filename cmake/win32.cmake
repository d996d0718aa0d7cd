# The 32-bit Windows program, its launcher, and small Win32 programs the Wine tests drive.
# The Win32 layer is a library so the test programs can use the real platform code too.
file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/win32/*.cpp")
list(FILTER WIN32_SOURCES EXCLUDE REGEX "/(main|lnch)\\.cpp$")
target_compile_definitions(snapkin_core PUBLIC WINVER=0x0501 _WIN32_WINNT=0x0501)
add_library(snapkin_win32 STATIC ${WIN32_SOURCES})
target_link_libraries(snapkin_win32 PUBLIC snapkin_core winmm comctl32 comdlg32 shell32 gdi32 user32
                      crypt32)
snapkin_fast_build(snapkin_win32 <windows.h>)

# The version resource carries the number in VERSION, as the About box and the package do.
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)$" _ "${SNAPKIN_VERSION}")
set(SNAPKIN_VERSION_MAJOR ${CMAKE_MATCH_1})
math(EXPR SNAPKIN_VERSION_MINOR "${CMAKE_MATCH_2}") # "02" is minor version 2
# Each exe users get carries the whole version resource: company, product, its description and
# the version.
function(snapkin_version_resource name description)
  set(SNAPKIN_FILE_NAME ${name})
  set(SNAPKIN_FILE_DESCRIPTION ${description})
  configure_file(resources/version.rc.in ${CMAKE_BINARY_DIR}/${name}_version.rc @ONLY)
endfunction()
snapkin_version_resource(Snapkin "Snapkin! keeps copies of the text you type")
snapkin_version_resource(lnch "Snapkin! help page launcher")

add_executable(Snapkin WIN32 src/win32/main.cpp resources/snapkin.rc
                              ${CMAKE_BINARY_DIR}/Snapkin_version.rc)
target_link_libraries(Snapkin PRIVATE snapkin_win32)
target_precompile_headers(Snapkin REUSE_FROM snapkin_win32)

# The launcher that starts browser command lines for the help pages and links.
add_executable(lnch WIN32 src/win32/lnch.cpp ${CMAKE_BINARY_DIR}/lnch_version.rc)

# Wave files and other run-time files go beside the exe, which keeps its files beside itself.
file(GLOB RUNTIME_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/*.wav")
foreach(f ${RUNTIME_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(TARGET Snapkin POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} $<TARGET_FILE_DIR:Snapkin>/${name})
endforeach()
# The help pages, copied on every build so an edited page is never stale beside the exe.
add_custom_target(help_pages ALL
                  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/help
                          ${CMAKE_BINARY_DIR}/Help)
add_dependencies(Snapkin lnch help_pages)

# Test programs for the Wine tests: each tests/wine/tools/NAME.cpp becomes NAME.exe.
file(GLOB TOOL_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/wine/tools/*.cpp")
foreach(src ${TOOL_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE snapkin_win32)
  target_precompile_headers(${name} REUSE_FROM snapkin_win32)
endforeach()
# This one asks for a newer Windows than the rest before it includes windows.h.
set_source_files_properties(tests/wine/tools/clipboard_listener.cpp
                            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
target_link_libraries(clipboard_growth_bench PRIVATE psapi)
