# The Windows build: the same tree cross-compiled with MinGW-w64
# (cmake/mingw-w64.cmake) against the libraries that scripts/windows-libraries
# builds from Debian's sources, named by VELMOR_WINDOWS_LIBRARIES. It builds
# the program, velmor.exe, and the Windows test programs, which run under
# Wine (scripts/windows-tests); each component's Linux tests are left out
# (velmor_tests_follow()).
if(NOT VELMOR_WINDOWS_LIBRARIES OR NOT EXISTS ${VELMOR_WINDOWS_LIBRARIES}/.complete)
  message(FATAL_ERROR "The Windows build needs its libraries: configure with "
    "-DVELMOR_WINDOWS_LIBRARIES=$(scripts/windows-libraries)")
endif()
set(VELMOR_PROGRAM_ONLY ON)
set(VELMOR_BENCHMARKS OFF CACHE BOOL "" FORCE)
# No debug information: nothing here runs under a debugger, the crash
# capture names frames by module and offset, and the game printf's call
# chain names functions by the program's exported symbols. Full debug
# information made velmor.exe most of a gigabyte and its link the longest
# step of the build.
set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -DNDEBUG")

# Wide-character system calls throughout, and nothing of the old headers'
# min and max macros.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
# The standard semaphores are the system's (winpthreads' sem_t). The
# toolchain's libstdc++ (GCC 12) has no futex here and builds them on its
# fallback for atomic waits, which can lose a wake-up between a waiter's
# last look and its sleep: a start or a quit then waits for good. For the
# same reason no code waits on an atomic itself (std::atomic::wait).
add_compile_definitions(_GLIBCXX_USE_POSIX_SEMAPHORE=1)
# The header-only libraries sit in the libraries' include folder, as they
# sit in the system's on Linux.
include_directories(SYSTEM ${VELMOR_WINDOWS_LIBRARIES}/include)
# Every library is linked in whole: Windows has no MinGW runtime DLLs
# (libstdc++, libwinpthread) to load, and each library's licence allows it.
add_link_options(-static)
set(ZLIB_USE_STATIC_LIBS ON)
# Libraries found by name (through pkg-config too) are the static archives,
# never a DLL's import library; MinGW's system import libraries are ".a" too.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
# libzip's package file names zlib's target without looking it up.
find_package(ZLIB REQUIRED GLOBAL)
# libsodium carries the reference Argon2 code with its raw-hash entry points,
# which the Wi-Fi sync calls as libargon2's (Debian's archive here lacks
# argon2's original sources).
set(ARGON2_LIBRARY ${VELMOR_WINDOWS_LIBRARIES}/lib/libsodium.a CACHE FILEPATH "" FORCE)

# GoogleTest from Debian's sources, built for Windows.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# velmor_windows_tests(<target> <sources>...): a Windows test program with
# GoogleTest's main, run once under Wine by scripts/windows-tests.
function(velmor_windows_tests name)
  add_executable(${name} ${ARGN})
  target_compile_options(${name} PRIVATE ${VELMOR_WARNINGS})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  # The tests' waits (velmor_test/watchdog.hpp) need nothing but the
  # standard library.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/include)
  add_dependencies(velmor_test_programs ${name})
endfunction()
