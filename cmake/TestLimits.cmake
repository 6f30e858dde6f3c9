# How long one test may take before ctest calls it hung. The bound is for a hang, never a speed check: the
# sanitizer suite runs many times slower, and CI runs it with a test a core on a loaded machine, where the
# seeded launch tests have taken close to five minutes.
if(ASCENTIA_SANITIZE)
  set(ASCENTIA_TEST_TIMEOUT 900)
else()
  set(ASCENTIA_TEST_TIMEOUT 300)
endif()

# ctest starts the costliest tests first; a clean build has no timings of its own yet, so the tests that launch
# the game, draw in a window or play long get a cost that starts them ahead of the thousand short ones (a
# three-minute test started last would leave the other cores idle at the end of a run).
set(ASCENTIA_LONG_TEST_COST 100)
set(ASCENTIA_LONG_TEST_DIRS app engine/sdl train)

# The sanitizer runtime of GCC 13 and older misreads a dynamic TLS block now and then (the window's GL driver
# makes them) and its leak checker's tracer then crashes at exit, failing a test that passed. Its own switch
# for that interceptor is off for every test and every game a test launches; other options stay as given.
set(ASCENTIA_TEST_ENVIRONMENT "")
if(ASCENTIA_SANITIZE)
  set(ASCENTIA_TEST_ENVIRONMENT "ASAN_OPTIONS=string_append::intercept_tls_get_addr=0")
endif()
