# Dependencies of the web (emscripten) build, included by Dependencies.cmake.
#
# Everything still comes from Debian's packages, but the host's /usr/include
# must never reach em++: it would shadow emscripten's own libc headers with
# glibc's. Header-only libraries are therefore reached through a folder of
# symlinks in the build tree, and GoogleTest is compiled from its sources.
# SQLite and tinyxml2 have no web build: code that needs them lives in
# native/ folders, which the web build leaves out.

# The code throws in a few places (a JSON file that does not parse); emscripten
# turns exception catching off unless both the compile and the link ask for it.
# How, and the optimisation flags, were chosen by measurement: cmake/WebFlags.md.
set(TH_WEB_EXCEPTIONS wasm CACHE STRING
  "Exceptions on the web: wasm (native wasm exception handling), js (emulated in JavaScript) or none (a throw aborts)")
set_property(CACHE TH_WEB_EXCEPTIONS PROPERTY STRINGS wasm js none)
if(TH_WEB_EXCEPTIONS STREQUAL "js")
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
elseif(TH_WEB_EXCEPTIONS STREQUAL "wasm")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
endif()
option(TH_WEB_SIMD "Let the compiler use WebAssembly SIMD (-msimd128)" ON)
if(TH_WEB_SIMD)
  add_compile_options(-msimd128)
  add_link_options(-msimd128)
endif()

# Coroutines: Debian's em++ 3.1.6 drives clang 14, which accepts co_await with
# -std=c++20 alone (no -fcoroutines-ts), but its libc++ 13 only has
# <experimental/coroutine> (engine/routine/Coro.h picks it), and clang warns
# at every coroutine that the experimental traits are going away.
# Symmetric transfer (await_suspend returning the next coroutine_handle, as
# engine/routine does) is lowered to a guaranteed tail call, which wasm can
# only express with the tail-call feature: without -mtail-call clang stops with
# "WebAssembly 'tail-call' feature not enabled". Node 20 and current browsers
# run it (Chrome 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-Wno-deprecated-experimental-coroutine -mtail-call)
add_link_options(-mtail-call)

# At -O1 and above the emscripten linker runs its JavaScript optimiser under
# node, which needs Debian's node modules (acorn) from /usr/share/nodejs; a
# node from elsewhere does not look there by itself.
if(NOT DEFINED CMAKE_CXX_LINKER_LAUNCHER AND EXISTS /usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# Header-only libraries, through symlinks so only their own folders are seen.
set(TH_WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${TH_WEB_INCLUDE_DIR})
function(th_web_header_link name source)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: run scripts/setup to install the Debian packages")
  endif()
  file(CREATE_LINK ${source} ${TH_WEB_INCLUDE_DIR}/${name} SYMBOLIC)
endfunction()
th_web_header_link(glm /usr/include/glm)
th_web_header_link(nlohmann /usr/include/nlohmann)
th_web_header_link(stb /usr/include/stb)

add_library(th_glm INTERFACE)
target_include_directories(th_glm SYSTEM INTERFACE ${TH_WEB_INCLUDE_DIR})
add_library(th_json INTERFACE)
target_include_directories(th_json SYSTEM INTERFACE ${TH_WEB_INCLUDE_DIR})

# GoogleTest from Debian's source package (googletest, pulled in by libgtest-dev).
if(TH_TESTS)
  set(TH_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for the web build")
  if(NOT EXISTS ${TH_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "${TH_GOOGLETEST_SOURCE_DIR} is missing: run scripts/setup (package googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # The web build has no threads.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(${TH_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
    # Their headers are third-party: keep our warning flags off them.
    get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
      set_target_properties(${lib} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${dirs}")
    endif()
  endforeach()
endif()

find_program(TH_NODE_EXECUTABLE NAMES node nodejs REQUIRED)

# Makes a test program runnable under node and registers it with CTest (the
# whole program is one CTest entry on the web).
#
# NODERAWFS gives the program the real file system of the machine, so tests
# can make temporary folders under /tmp and read the source tree's content/
# through the TH_SOURCE_DIR path, exactly as the native tests do. (NODEFS would
# need a JavaScript mount of every folder a test touches; MEMFS would hide
# the source tree.) The program sees emscripten's own environment, not the
# shell's: HOME is /home/web_user and TMPDIR is unset, so temp_directory_path()
# is /tmp. NODERAWFS programs run only under node, never in a browser.
# ASSERTIONS turns emscripten's runtime checks on (stack overflow, misuse of
# the runtime), which an optimised build leaves out; EXIT_RUNTIME makes the
# exit code of main the exit code of node, which is what CTest reads.
function(th_web_test target)
  # -O1 at the link: the test programs skip the full wasm-opt pass the page gets.
  target_link_options(${target} PRIVATE
    -O1
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sNODERAWFS=1
    -sASSERTIONS=1)
  # Node 18 and later have fetch(), which the 3.1.6 loader would then use to
  # load the .wasm file and fail.
  add_test(NAME ${target}
    COMMAND ${TH_NODE_EXECUTABLE} --no-experimental-fetch $<TARGET_FILE:${target}>
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${target} PROPERTIES TIMEOUT 900)
endfunction()
