# Shared compile settings and helpers for the project's targets.

add_library(kalto_options INTERFACE)
target_compile_options(kalto_options INTERFACE -Wall -Wextra)
# The test command builds with it, so a warning stops the build instead of
# scrolling past.
option(KALTO_WERROR "Treat the project's warnings as errors" OFF)
if(KALTO_WERROR)
  target_compile_options(kalto_options INTERFACE -Werror)
endif()
target_include_directories(kalto_options INTERFACE ${CMAKE_SOURCE_DIR}/src)

if(KALTO_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(-fsanitize=address,undefined)
endif()

if(KALTO_FUZZ_INSTRUMENT AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# kalto_library(name SOURCES ... [DEPS ...]): one static library per subsystem.
function(kalto_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC kalto_options ${A_DEPS})
endfunction()

# kalto_test(name SOURCES ... [DEPS ...] [ENV ...] [GUI] [ATSPI] [ORCA]): a
# GoogleTest program run by ctest. GUI: a window test
# (tests/support/kalto_gui_test.h); its main starts the toolkit, skips every
# test without a DISPLAY, and its tests hold the display lock, so no two
# window tests fight over the focus. ATSPI: a window test that reads itself
# through AT-SPI; it runs whole, as one ctest test, inside a private session
# with its own accessibility bus. ORCA: the same with the Orca screen reader
# at hand (tests/support/kalto_orca.h), alone in its own process namespace.
function(kalto_test name)
  cmake_parse_arguments(A "GUI;ATSPI;ORCA" "" "SOURCES;DEPS;ENV" ${ARGN})
  if(A_ORCA)
    set(A_ATSPI TRUE)
  endif()
  add_executable(${name} ${A_SOURCES})
  if(A_GUI OR A_ATSPI)
    set(_main kalto_gui_test_main)
  else()
    set(_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE kalto_options ${A_DEPS} GTest::gtest ${_main} GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    KALTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KALTO_BINARY_DIR="${CMAKE_BINARY_DIR}"
    KALTO_STAGE_DIR="${KALTO_STAGE_DIR}")
  # System libraries (fontconfig, GTK) keep caches for the life of the process;
  # the suppressions keep those out of leak reports however ctest is started.
  set(_env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0" ${A_ENV})
  set(_display)
  if(A_GUI OR A_ATSPI)
    set(_display RESOURCE_LOCK kalto_display LABELS gui)
  endif()
  if(A_ORCA)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/orca_session.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" RESOURCE_LOCK "kalto_display;kalto_orca"
                         LABELS gui)
  elseif(A_ATSPI)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/support/private_session.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" ${_display})
  else()
    # A discovered test's properties go through one more list expansion, in
    # which a second variable would split off and shift every property after
    # it (the display lock among them).
    if(A_ENV)
      message(FATAL_ERROR "kalto_test(${name}): ENV is for single-program tests; set it in the harness")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${_env}" ${_display})
  endif()
endfunction()

# kalto_fuzzer(name SOURCES ... [DEPS ...]): a fuzz target. Its committed corpus in
# tests/fuzz/corpus/<name> is replayed by ctest, so a crash found once stays fixed.
function(kalto_fuzzer name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  set(_corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(KALTO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${A_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name}.replay COMMAND ${name} -runs=0 ${_corpus})
  else()
    add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    add_test(NAME ${name}.replay COMMAND ${name} ${_corpus})
  endif()
  target_link_libraries(${name} PRIVATE kalto_options ${A_DEPS})
endfunction()

# kalto_bench(name SOURCES ... [DEPS ...]): a benchmark program that prints its figures.
function(kalto_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kalto_options ${A_DEPS})
  target_compile_definitions(${name} PRIVATE KALTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Toolkit targets: base (no display) and gui. FindwxWidgets answers one set of
# components per call, so each target takes the variables of its own call.
macro(kalto_wx_target target)
  unset(wxWidgets_FOUND)
  find_package(wxWidgets QUIET COMPONENTS ${ARGN})
  if(wxWidgets_FOUND)
    add_library(${target} INTERFACE)
    target_include_directories(${target} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
    target_compile_definitions(${target} INTERFACE ${wxWidgets_DEFINITIONS})
    target_compile_options(${target} INTERFACE ${wxWidgets_CXX_FLAGS})
    target_link_libraries(${target} INTERFACE ${wxWidgets_LIBRARIES})
  endif()
endmacro()
kalto_wx_target(kalto_wx_base base)
kalto_wx_target(kalto_wx_gui core base adv html aui)

find_package(PkgConfig REQUIRED)
find_package(ZLIB REQUIRED)
if(KALTO_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
