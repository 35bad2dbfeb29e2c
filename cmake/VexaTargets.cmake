# One static library per layer, built from the layer's folder.
# vexa_layer(NAME DIR [DEPS ...]): library vexa_NAME from DIR/*.cpp; DIR/avx2/*.cpp get AVX2 code.
function(vexa_layer name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB avx2_sources CONFIGURE_DEPENDS ${dir}/avx2/*.cpp)
  if(NOT sources AND NOT avx2_sources)
    # A layer that has no code yet still builds.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/empty_layer.cpp "")
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/empty_layer.cpp)
  endif()
  add_library(vexa_${name} STATIC ${sources} ${avx2_sources})
  if(avx2_sources)
    set(avx2_options -mavx2 -mfma)
    if(WIN32)
      # The Windows ABI keeps the stack 16-byte aligned and GCC does not realign it for 32-byte
      # spills; unaligned moves for every vector load and store keep spilled registers safe.
      list(APPEND avx2_options -Wa,-muse-unaligned-vector-move)
    endif()
    set_source_files_properties(${avx2_sources} PROPERTIES COMPILE_OPTIONS "${avx2_options}")
  endif()
  target_include_directories(vexa_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(vexa_${name} PUBLIC ${ARGN} OpenMP::OpenMP_CXX)
endfunction()

# GoogleTest: Debian's prebuilt libraries natively, its sources for the Windows build.
if(CMAKE_CROSSCOMPILING)
  if(NOT TARGET gtest)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
  set(VEXA_GTEST gtest gtest_main)
else()
  find_package(GTest REQUIRED)
  set(VEXA_GTEST GTest::gtest GTest::gtest_main)
endif()

include(GoogleTest)

# vexa_test(NAME DIR LIBS...): one test program per layer from tests/DIR/*.cpp and its
# subfolders. Natively every case is a test of its own for ctest, named NAME.Suite.Case, so that
# `ctest -R` picks single cases; the cases are listed when ctest runs, not while building. On the
# Windows build each program is one test, run under wine64 through the cross-compiling emulator:
# a wine start for every case costs more than most cases take.
function(vexa_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} ${VEXA_GTEST})
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "WINEDEBUG=-all")
  else()
    gtest_discover_tests(${name} TEST_PREFIX "${name}." NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST
                         DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
