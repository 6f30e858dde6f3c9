# Most of a build is spent parsing and instantiating googletest, nlohmann/json and the standard library again
# in every file. Two remedies:
# - unity builds: a target's files are compiled a few at a time as one file, for the libraries and the test
#   executables. Helpers that files keep in anonymous namespaces must therefore have distinct names across
#   a folder (or live in a shared header): two alike are a redefinition error in the batch that joins them;
# - a precompiled header of those headers for the tests, made once and reused by every test executable (the
#   libraries' files are small: loading the header costs them more than it saves).
# Turn either off (-DASCENTIA_UNITY=OFF, -DASCENTIA_PCH=OFF) to check that a file stands on its own.
# A precompiled header for the libraries was measured too and saved nothing: their time goes into generating
# code, not parsing. A larger batch does save (24 files as one cost a fifth less than three batches of eight:
# the headers' inline code is generated once), but at 16 two local names already meet a namesake.
option(ASCENTIA_PCH "Precompile the heavy third-party and standard headers of the tests" ON)
option(ASCENTIA_UNITY "Compile the libraries' and test executables' files in batches as one file" ON)
set(ASCENTIA_UNITY_BATCH_SIZE 8 CACHE STRING "Files compiled together as one in a unity batch")

# The default linker takes three times as long as lld over the fifty-odd executables (on two cores, lld also
# beat mold, whose threads only get in each other's way there). Falls back to mold, then the default linker.
option(ASCENTIA_FAST_LINKER "Link with lld or mold when the compiler can use one" ON)
if(ASCENTIA_FAST_LINKER)
  include(CheckLinkerFlag)
  foreach(linker lld mold)
    check_linker_flag(CXX "-fuse-ld=${linker}" ASCENTIA_LINKER_${linker})
    if(ASCENTIA_LINKER_${linker})
      add_link_options("-fuse-ld=${linker}")
      break()
    endif()
  endforeach()
endif()

set(ASCENTIA_TEST_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional> <sstream>
  <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp> <gtest/gtest.h>)

# ccache caches a compile that uses a precompiled header only when it may ignore the header's macros and
# timestamps; without this every test file would be compiled anew in every build.
function(ascentia_ccache_takes_pch target)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(launcher MATCHES "ccache" AND NOT launcher MATCHES "SLOPPINESS")
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "env;CCACHE_SLOPPINESS=pch_defines,time_macros;${launcher}")
  endif()
endfunction()

# The target that makes the header: every test executable reuses it, which needs the same compiler flags
# (within one build they are).
function(ascentia_test_pch_owner target)
  if(ASCENTIA_PCH)
    target_precompile_headers(${target} PRIVATE ${ASCENTIA_TEST_PCH_HEADERS})
    ascentia_ccache_takes_pch(${target})
  endif()
endfunction()

function(ascentia_unity target)
  if(ASCENTIA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ASCENTIA_UNITY_BATCH_SIZE})
    # Inside a batch each file is an included one, for which the compiler warns about types from anonymous
    # namespaces as if they sat in a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

function(ascentia_fast_test_build target owner)
  if(ASCENTIA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    ascentia_ccache_takes_pch(${target})
  endif()
  ascentia_unity(${target})
endfunction()
