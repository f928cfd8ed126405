# What keeps the test command short on a small machine: the test programs
# compiled a batch of sources at a time (each batch one translation unit, so
# GoogleTest's and the standard library's headers are read once per batch),
# lld for linking when it is installed, and (scripts/build.sh turns them on)
# debug information as line tables only (file and line in every backtrace,
# for a third less compile time than full -g) and the standard headers the
# libraries include most, precompiled once per library (most of a library
# source's compile time is reading them).
option(KIVU_UNITY_TESTS "Compile the test programs in batches of sources (unity build)" ON)
set(KIVU_UNITY_BATCH 16 CACHE STRING "Test sources per unity batch")
option(KIVU_LLD "Link with lld when it is installed" ON)
option(KIVU_LINE_TABLES "Debug information as line tables only (-g1)" OFF)
option(KIVU_PCH "Precompile the standard headers for each library" OFF)
set(KIVU_PCH_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <cstdio> <filesystem> <functional>
    <map> <memory> <optional> <string> <string_view> <utility> <vector>)

if(KIVU_LINE_TABLES)
  add_compile_options(-g1)
endif()

if(KIVU_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld KIVU_HAVE_LLD)
  if(KIVU_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Test sources that define a helper under a name another test file of the
# same program uses too (in an unnamed namespace, so alone each is fine):
# compiled on their own, outside the batches.  A new clash shows as a
# redefinition error in a Unity/unity_N_cxx.cxx; add the file here or give
# the helper a name of its own.
set(KIVU_UNITY_SKIP
  tests/kivu/core/config_file_test.cpp
  tests/kivu/core/logs_test.cpp
  tests/kivu/decode/decode_test.cpp
  tests/kivu/decode/dx_prefixes_test.cpp
  tests/kivu/decode/dxcalls_file_test.cpp
  tests/kivu/decode/sats_page_test.cpp
  tests/kivu/decode/status_test.cpp
  tests/kivu/decode/weather_station_test.cpp
  tests/kivu/display/tnc_init_test.cpp
  tests/kivu/link/grid_square_test.cpp
  tests/kivu/link/serial_ports_tcp_test.cpp
  tests/kivu/station/hostile_input_test.cpp
  tests/kivu/station/range_plots_run_test.cpp
  tests/kivu/tx/hour_run_test.cpp
  tests/platform/font_test.cpp
  tests/platform/kiss_test.cpp
  tests/platform/serial_gpsd_test.cpp
  tests/platform/serial_lines_test.cpp
  tests/platform/serial_pty_test.cpp
)

# Makes each given test program a unity build (when KIVU_UNITY_TESTS is on).
function(kivu_unity_tests)
  if(NOT KIVU_UNITY_TESTS)
    return()
  endif()
  foreach(target ${ARGN})
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KIVU_UNITY_BATCH})
    endif()
  endforeach()
  list(TRANSFORM KIVU_UNITY_SKIP PREPEND ${CMAKE_SOURCE_DIR}/)
  set_source_files_properties(${KIVU_UNITY_SKIP} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# Precompiles KIVU_PCH_HEADERS for each given library (when KIVU_PCH is on).
# A source still includes what it uses: the sanitizer tree builds without them.
function(kivu_precompile_headers)
  if(NOT KIVU_PCH)
    return()
  endif()
  foreach(target ${ARGN})
    if(TARGET ${target})
      target_precompile_headers(${target} PRIVATE ${KIVU_PCH_HEADERS})
    endif()
  endforeach()
endfunction()
