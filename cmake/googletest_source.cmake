# GoogleTest compiled with the project's own compiler from Debian's sources (package googletest),
# for targets Debian ships no library for (WebAssembly). Gives the targets find_package(GTest) gives.
set(LEDCALC_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
# WebAssembly without shared memory has no threads.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${LEDCALC_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its own CMake files name the targets GTest::gtest and GTest::gtest_main as find_package does.
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
