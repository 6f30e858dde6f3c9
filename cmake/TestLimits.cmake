# How long one test may take before ctest calls it hung. The bound is for a hang, never a speed check: the
# sanitizer suite runs many times slower, and CI runs it with a test a core on a loaded machine, where the
# seeded launch tests have taken close to five minutes.
if(ASCENTIA_SANITIZE)
  set(ASCENTIA_TEST_TIMEOUT 900)
else()
  set(ASCENTIA_TEST_TIMEOUT 300)
endif()
