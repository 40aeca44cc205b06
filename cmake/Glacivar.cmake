# Shared build rules: warnings as errors everywhere, one static library per folder.

function(glacivar_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
  # GCC 12 at -O2 and above reports overlapping copies inside std::string's own operator+
  # (a false positive of its libstdc++ inlining); the check is noise there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# glacivar_library(NAME [DEPS libs...] [SYSTEM_DEPS libs...])
# Builds every .cpp of the calling folder into a static library. Headers are included
# from the project root ("platform/runtime/GameObject.h").
function(glacivar_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A folder that holds only headers so far is an interface library with the same links.
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  glacivar_warnings(${name})
endfunction()

# glacivar_test(NAME SOURCES files... [DEPS libs...] [LABELS labels...] [NEEDS_PROGRAM])
# One GoogleTest executable, its cases registered with CTest one by one. Every test finds the
# game's program through GLACIVAR_BINARY; only a test marked NEEDS_PROGRAM waits for it to be
# built, so a library's tests build without the whole game.
# A test whose sources are not all there yet is skipped with a warning while people work
# side by side; GLACIVAR_STRICT_TESTS (set by the release preset that scripts/test uses)
# makes that an error.
option(GLACIVAR_STRICT_TESTS "A test with missing sources fails the configure" OFF)
function(glacivar_test name)
  cmake_parse_arguments(ARG "NEEDS_PROGRAM" "" "SOURCES;DEPS;LABELS" ${ARGN})
  foreach(source IN LISTS ARG_SOURCES)
    if(NOT IS_ABSOLUTE ${source})
      set(source ${CMAKE_CURRENT_SOURCE_DIR}/${source})
    endif()
    if(NOT EXISTS ${source})
      if(GLACIVAR_STRICT_TESTS)
        message(FATAL_ERROR "${name}: missing source ${source}")
      endif()
      message(WARNING "${name} skipped: missing source ${source}")
      return()
    endif()
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  glacivar_warnings(${name})
  if(ARG_NEEDS_PROGRAM)
    add_dependencies(${name} glacivar)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}"
                       ENVIRONMENT "GLACIVAR_BINARY=${PROJECT_BINARY_DIR}/app/glacivar")
endfunction()

# glacivar_window_test(NAME EXECUTABLE [LABELS labels...] [NEEDS_PROGRAM])
# Registers a test executable that opens windows. It runs under a virtual X display with
# Mesa's software renderer (as CI does) when xvfb-run is there, else on the display at hand.
# The GL driver and D-Bus keep allocations until exit from code the leak checker of the
# sanitizer build cannot name (the driver is unloaded by then), so leak detection is off for
# these; address and undefined-behaviour checks stay on. They take turns: two `xvfb-run -a`
# starting at the same moment can pick one display.
find_program(XVFB_RUN xvfb-run)
function(glacivar_window_test name executable)
  cmake_parse_arguments(ARG "NEEDS_PROGRAM" "" "LABELS" ${ARGN})
  if(ARG_NEEDS_PROGRAM)
    add_dependencies(${executable} glacivar)
  endif()
  if(XVFB_RUN)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
                                  $<TARGET_FILE:${executable}>)
  else()
    add_test(NAME ${name} COMMAND ${executable})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT 300
    ENVIRONMENT "GLACIVAR_BINARY=${PROJECT_BINARY_DIR}/app/glacivar;LSAN_OPTIONS=detect_leaks=0"
    RESOURCE_LOCK xvfb)
endfunction()
