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

# The folders of src/, from the bottom layer up. A folder's files include
# headers, and its targets link libraries, of its own folder and the folders
# below it only; tests/<folder> and bench/<folder> keep to the layer of the
# folder they mirror. kalto_check_layers checks the targets when the build is
# configured, the "layering" test the includes (tests/layers).
set(KALTO_LAYERS foundation document translation framework_document editor dialogs app)

# kalto_library(name SOURCES ... [DEPS ...]): one static library per subsystem.
function(kalto_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC kalto_options ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY KALTO_LIBRARIES ${name})
  set_property(GLOBAL APPEND PROPERTY KALTO_LAYERED_TARGETS ${name})
endfunction()

# kalto_helper_library(name SOURCES ... [DEPS ...]): a static library that the
# tests or benchmarks share (fixtures, sample documents). It belongs to the
# layer of the folder it is declared in as the program's libraries do, so the
# link check holds it, and every target that links it, to the layers.
function(kalto_helper_library name)
  kalto_library(${name} ${ARGN})
endfunction()

# The place of the folder a target is declared in among KALTO_LAYERS, or -1
# for a folder outside them (the test harness, the tools).
function(kalto_layer_of target out)
  get_target_property(_dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${_dir})
  string(REPLACE "/" ";" _parts "${_rel}")
  list(LENGTH _parts _count)
  set(_rank -1)
  if(_count GREATER 1)
    list(GET _parts 0 _top)
    list(GET _parts 1 _folder)
    if(_top MATCHES "^(src|tests|bench)$")
      list(FIND KALTO_LAYERS ${_folder} _rank)
    endif()
  endif()
  set(${out} ${_rank} PARENT_SCOPE)
endfunction()

# Fails the configuration when a library, test, fuzz target or benchmark
# links a library of the program, or a helper library of the tests and
# benchmarks, from a layer above its own.
function(kalto_check_layers)
  get_property(_libraries GLOBAL PROPERTY KALTO_LIBRARIES)
  get_property(_targets GLOBAL PROPERTY KALTO_LAYERED_TARGETS)
  foreach(_target ${_targets})
    kalto_layer_of(${_target} _rank)
    if(_rank LESS 0)
      continue()
    endif()
    get_target_property(_links ${_target} LINK_LIBRARIES)
    foreach(_dep ${_links})
      if(NOT _dep IN_LIST _libraries)
        continue()
      endif()
      kalto_layer_of(${_dep} _dep_rank)
      if(_dep_rank GREATER _rank)
        list(GET KALTO_LAYERS ${_rank} _own)
        list(GET KALTO_LAYERS ${_dep_rank} _above)
        message(SEND_ERROR "${_target} (${_own}) links ${_dep} (${_above}), a layer above it")
      endif()
    endforeach()
  endforeach()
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
  set_property(GLOBAL APPEND PROPERTY KALTO_LAYERED_TARGETS ${name})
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
    # A program walks many dialogs, each key waiting for Orca: on a machine
    # whose every core is busy it takes far longer than the suite's default
    # limit for one test.
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" RESOURCE_LOCK "kalto_display;kalto_orca"
                         LABELS "gui;orca" TIMEOUT 3600)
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

# kalto_fuzzer(name SOURCES ... [DEPS ...] [MAX_LEN bytes] [DICT file]): a fuzz target.
# Its committed corpus in tests/fuzz/corpus/<name> is replayed by ctest, so a crash
# found once stays fixed. MAX_LEN (the longest input to make) and DICT (a libFuzzer
# dictionary in tests/fuzz/corpus) are what a session uses unless its command line
# says otherwise.
function(kalto_fuzzer name)
  cmake_parse_arguments(A "" "MAX_LEN;DICT" "SOURCES;DEPS" ${ARGN})
  set(_corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
  if(KALTO_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${A_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    if(A_MAX_LEN OR A_DICT)
      target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_options.cpp)
    endif()
    if(A_MAX_LEN)
      target_compile_definitions(${name} PRIVATE KALTO_FUZZ_MAX_LEN="${A_MAX_LEN}")
    endif()
    if(A_DICT)
      target_compile_definitions(${name} PRIVATE KALTO_FUZZ_DICT="${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${A_DICT}")
    endif()
    add_test(NAME ${name}.replay COMMAND ${name} -runs=0 ${_corpus})
  else()
    add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    add_test(NAME ${name}.replay COMMAND ${name} ${_corpus})
  endif()
  target_link_libraries(${name} PRIVATE kalto_options ${A_DEPS})
  set_property(GLOBAL APPEND PROPERTY KALTO_LAYERED_TARGETS ${name})
endfunction()

# kalto_bench(name SOURCES ... [DEPS ...]): a benchmark program that prints its figures.
function(kalto_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE kalto_options ${A_DEPS})
  target_compile_definitions(${name} PRIVATE KALTO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  set_property(GLOBAL APPEND PROPERTY KALTO_LAYERED_TARGETS ${name})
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
