# Shared build settings of every Vantrel target.

option(VANTREL_WERROR "Treat compiler warnings as errors" OFF)
option(VANTREL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VANTREL_BENCHMARKS "Build the benchmarks" ON)
option(VANTREL_DEBIAN_BUILD_FLAGS "Build with Debian's flags (dpkg-buildflags, all hardening)" OFF)

if(VANTREL_DEBIAN_BUILD_FLAGS)
  # What a Debian package is built with: stack protector, fortified calls, full RELRO and
  # immediate binding.
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
  # The packaged programs are stripped as Debian strips them.
  set(CMAKE_STRIP ${CMAKE_CURRENT_LIST_DIR}/debian-strip.sh)
endif()

if(VANTREL_SANITIZE)
  # Every target, the test runners included; the first fault ends the process, so no report
  # scrolls past a test that goes on to pass. A float converted out of an integer's range is
  # undefined too, but GCC's `undefined` group leaves that check out: it is named on its own.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  # g++ 12 at -O3 reports overlapping copies inside std::string's own concatenation, a known
  # false positive of that compiler (fixed in 13); it would fail every Release build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # With the sanitizers and any optimisation (-O1 and up; a sanitized RelWithDebInfo build
    # runs long tests several times faster) g++ 12 reports uninitialised values inside
    # <regex>'s own matcher, another false positive of that compiler. Only that build needs it
    # silenced.
    if(VANTREL_SANITIZE)
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
  endif()
  # The browser build's libc++ has only the experimental coroutine support, which its clang
  # calls deprecated; it is the one there is.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-deprecated-experimental-coroutine)
  endif()
  if(VANTREL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# vantrel_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# A GoogleTest executable whose cases CTest lists one by one, and runs once more all together. Its main (tests/support) forces
# the dummy SDL drivers and names the source folder, so no case opens a window or a sound device.
function(vantrel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vantrel_test_main)
  vantrel_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  # The whole program in one process too, as a developer runs it, with freed memory filled with
  # a pattern: what one case leaves behind (a store still bound to the preferences a fixture
  # freed) must not reach the next.
  add_test(NAME ${name}_in_one_process COMMAND ${name})
  set_tests_properties(${name}_in_one_process PROPERTIES ENVIRONMENT MALLOC_PERTURB_=165)
endfunction()
