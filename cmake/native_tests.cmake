# Native unit tests of the core, through the fake desktop, and the Wine tests of the real exe.
enable_testing()
set(SNAPKIN_GTEST_SOURCES "" CACHE PATH "Build GoogleTest from these sources instead of the system's")
if(SNAPKIN_GTEST_SOURCES)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${SNAPKIN_GTEST_SOURCES} googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()
find_package(Threads REQUIRED)
# OpenSSL's libcrypto stands in for the system's cryptography in the fake desktop.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)

# The fake desktop, compiled once for the unit tests, the benchmarks and the fuzz targets.
file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/support/*.cpp")
add_library(fake_desktop STATIC ${SUPPORT_SOURCES})
target_include_directories(fake_desktop PUBLIC tests/support)
target_link_libraries(fake_desktop PUBLIC snapkin_core OpenSSL::Crypto ${CMAKE_DL_LIBS})
snapkin_fast_build(fake_desktop)

file(GLOB UNIT_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/unit/*.cpp")
add_executable(unit_tests ${UNIT_SOURCES})
target_link_libraries(unit_tests PRIVATE fake_desktop GTest::gtest_main Threads::Threads)
snapkin_fast_build(unit_tests <gtest/gtest.h>)
# The tests' own code at -O1: a fifth less compile time for what expands GoogleTest's macros;
# the core they test keeps the build's -O2.
target_compile_options(unit_tests PRIVATE -O1)
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)

# The benchmarks measure the native build only.
if(NOT SNAPKIN_GTEST_SOURCES)
  file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/bench/*.cpp")
  foreach(src ${BENCH_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE fake_desktop)
  endforeach()
endif()

# Wine tests need the cross-built exe; point SNAPKIN_WIN32_BUILD at its build folder. Each test
# function of tests/wine/test_*.py is a test of its own (wine.FILE.FUNCTION), so a skip or a
# failure is told apart from the rest of its file.
set(SNAPKIN_WIN32_BUILD "" CACHE PATH "Build folder of the i686 Win32 program")
if(SNAPKIN_WIN32_BUILD)
  file(GLOB WINE_TESTS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/wine/test_*.py")
  add_test(NAME wine_prefix
           COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/wine/harness.py --init-prefix
                   --build ${SNAPKIN_WIN32_BUILD})
  set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine LABELS wine)
  # SciTE, built once per build folder for the tests that say they need it. A high cost makes
  # a parallel run start it first, beside the tests that do not wait for it.
  add_test(NAME wine_scite_build
           COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/build-scite.sh ${SNAPKIN_WIN32_BUILD})
  set_tests_properties(wine_scite_build PROPERTIES FIXTURES_SETUP scite LABELS wine TIMEOUT 1800
                       COST 1000)
  foreach(t ${WINE_TESTS})
    get_filename_component(file ${t} NAME_WE)
    string(REGEX REPLACE "^test_" "" name ${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${t})
    execute_process(COMMAND python3 ${t} --list OUTPUT_VARIABLE cases
                    RESULT_VARIABLE listed ERROR_VARIABLE why)
    if(NOT listed EQUAL 0 OR cases STREQUAL "")
      message(FATAL_ERROR "${t} --list gave no tests: ${why}")
    endif()
    string(REGEX MATCHALL "[^\n]+" cases "${cases}")
    execute_process(COMMAND python3 ${t} --needs OUTPUT_VARIABLE needs)
    string(REGEX MATCHALL "[^\n]+" needs "${needs}")
    set(fixtures wine ${needs})
    foreach(case ${cases})
      add_test(NAME wine.${name}.${case}
               COMMAND python3 ${t} --build ${SNAPKIN_WIN32_BUILD} ${case})
      # Each test has a display, a clipboard, a prefix and a Wine server of its own, so the
      # tests may run side by side (ctest --parallel).
      set_tests_properties(wine.${name}.${case} PROPERTIES FIXTURES_REQUIRED "${fixtures}"
                           TIMEOUT 300 SKIP_RETURN_CODE 77 LABELS wine)
      # These keep every core busy on purpose: beside other tests they would slow those too.
      if(name STREQUAL "busy_machine")
        set_tests_properties(wine.${name}.${case} PROPERTIES RUN_SERIAL TRUE)
      endif()
    endforeach()
  endforeach()
endif()

# libFuzzer targets, one per reader of outside bytes (scripts/fuzz.sh builds and runs them).
# The whole build is then compiled with the sanitizers and the fuzzer's coverage hooks through
# CMAKE_CXX_FLAGS; only the targets link libFuzzer's main.
option(SNAPKIN_FUZZ "Build the libFuzzer targets of fuzz/ (clang only)" OFF)
if(SNAPKIN_FUZZ)
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/fuzz/*.cpp")
  foreach(src ${FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(fuzz_${name} ${src})
    target_link_libraries(fuzz_${name} PRIVATE fake_desktop)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
