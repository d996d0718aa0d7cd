# The 32-bit Windows program, its launcher, and small Win32 programs the Wine tests drive.
# The Win32 layer is a library so the test programs can use the real platform code too.
file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/win32/*.cpp")
list(FILTER WIN32_SOURCES EXCLUDE REGEX "/(main|lnch)\\.cpp$")
target_compile_definitions(snapkin_core PUBLIC WINVER=0x0501 _WIN32_WINNT=0x0501)
add_library(snapkin_win32 STATIC ${WIN32_SOURCES})
target_link_libraries(snapkin_win32 PUBLIC snapkin_core winmm comctl32 shell32 gdi32 user32)

add_executable(Snapkin WIN32 src/win32/main.cpp resources/snapkin.rc)
target_link_libraries(Snapkin PRIVATE snapkin_win32)

# Wave files and other run-time files go beside the exe, which keeps its files beside itself.
file(GLOB RUNTIME_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/resources/*.wav")
foreach(f ${RUNTIME_FILES})
  get_filename_component(name ${f} NAME)
  add_custom_command(TARGET Snapkin POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} $<TARGET_FILE_DIR:Snapkin>/${name})
endforeach()

# Test programs for the Wine tests: each tests/wine/tools/NAME.cpp becomes NAME.exe.
file(GLOB TOOL_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/wine/tools/*.cpp")
foreach(src ${TOOL_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE snapkin_win32)
endforeach()
