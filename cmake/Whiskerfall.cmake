# Shared build rules: warnings, sanitizers, build speed and the one-library-per-folder helper.

# lld links the test programs several times faster than the default linker. Not with link-time
# optimisation (the release preset): GCC's LTO objects need a linker plugin that lld lacks.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" WF_HAVE_LLD)
if(WF_HAVE_LLD AND NOT CMAKE_INTERPROCEDURAL_OPTIMIZATION)
  add_link_options(-fuse-ld=lld)
endif()

# Full debug information costs an optimised GCC build about a fifth of its compile time, mostly
# in tracking where each local variable lives; the ci and sanitize presets keep line tables
# (backtraces, sanitizer reports and gdb's "bt" still name functions, inlined ones too, and lines).
if(WF_LINE_TABLES)
  add_compile_options(-g1)
endif()

# Precompiled headers (the fuzz preset) halve a clang build, most of whose time goes on parsing
# the same standard and JSON headers in every source; nearly every source includes them anyway.
# GCC 12 gains a tenth, reports libstdc++'s own std::string code as errors once it comes from a
# precompiled header, and ccache does not store sources that use one, so the GCC presets go without.
function(wf_precompiled_headers target)
  if(WF_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE <algorithm> <filesystem> <functional> <map> <memory> <optional>
                              <sstream> <string> <vector> <nlohmann/json.hpp>)
  endif()
endfunction()

function(wf_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 reports overlapping copies inside std::string's own code ("text" + string).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(WF_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(WF_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(WF_FUZZ)
    # Everything is instrumented for libFuzzer's coverage; only the fuzz programs link its driver.
    # Clang 14 leaves sized deallocation off unless asked; the object pool frees by size.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined -fsized-deallocation)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# wf_library(NAME) builds every .cpp below the current folder into the static library wf_NAME.
function(wf_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  # Program entry points (files named *Main.cpp) belong to executables, not to the library.
  list(FILTER sources EXCLUDE REGEX "Main\\.cpp$")
  if(sources)
    add_library(wf_${name} STATIC ${sources})
    target_include_directories(wf_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  else()
    add_library(wf_${name} INTERFACE)
    target_include_directories(wf_${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
  endif()
  add_library(wf::${name} ALIAS wf_${name})
  if(sources)
    wf_target_options(wf_${name})
    wf_precompiled_headers(wf_${name})
    wf_fuzz_skip_routines(${sources})
  endif()
endfunction()

# Clang 14 cannot emit coverage tables for split coroutine bodies ("Cannot represent a difference
# across sections"): sources that define routines keep the sanitizers but lose coverage feedback.
function(wf_fuzz_skip_routines)
  if(NOT WF_FUZZ)
    return()
  endif()
  foreach(source ${ARGN})
    file(STRINGS "${source}" routines REGEX "co_(await|return|yield)" LIMIT_COUNT 1)
    if(routines)
      set_property(SOURCE "${source}" APPEND PROPERTY COMPILE_OPTIONS
                   "-fno-sanitize-coverage=inline-8bit-counters,indirect-calls,trace-cmp,pc-table")
    endif()
  endforeach()
endfunction()

# wf_link(NAME VISIBILITY deps...) links a folder library, coping with header-only folders.
function(wf_link name)
  get_target_property(type wf_${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(args ${ARGN})
    list(FILTER args EXCLUDE REGEX "^(PUBLIC|PRIVATE|INTERFACE)$")
    target_link_libraries(wf_${name} INTERFACE ${args})
  else()
    target_link_libraries(wf_${name} ${ARGN})
  endif()
endfunction()

# wf_test(NAME libs...) builds every test source below the current folder into one executable.
function(wf_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name}_tests ${sources} "${PROJECT_SOURCE_DIR}/tests/support/ScratchDataFolder.cpp")
  wf_target_options(${name}_tests)
  wf_precompiled_headers(${name}_tests)
  target_link_libraries(${name}_tests PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name}_tests PRIVATE
    WF_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}"
    WF_SHARED_FIXTURES="${PROJECT_SOURCE_DIR}/../shared/fixtures"
    WF_ASSETS_DIR="${WF_ASSETS_DIR}")
  # Tests write their pictures and scratch files under fixed names in the temporary folder; each
  # build tree gets its own, so that suites run at once from several checkouts on one machine do
  # not overwrite or delete each other's files mid-test.
  set(test_tmp "${CMAKE_BINARY_DIR}/test-tmp")
  file(MAKE_DIRECTORY "${test_tmp}")
  gtest_discover_tests(${name}_tests
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    # Tests find the assets through the source tree (the engine falls back to it); sound goes to
    # SDL's dummy driver.
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "TMPDIR=set:${test_tmp}"
    DISCOVERY_TIMEOUT 60)
endfunction()
