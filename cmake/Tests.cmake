# Registers each GoogleTest case of `target` with CTest. Every case gets a time limit, so a
# test that hangs fails with its name instead of holding up the whole run. Further arguments
# are more test properties (LABELS fuzz, ...).
function(add_gtests target)
  # Failures print texts and amounts, not the bytes of the objects.
  target_compile_options(${target} PRIVATE
    "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/platform/text/TextPrinters.h")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen ${ARGN})
endfunction()

# A test binary that feeds random and mutated input to a parser or reader. Its cases carry the
# label "fuzz", and the target joins `fuzz_tests`, which the sanitizer build of scripts/test
# builds and runs.
function(add_fuzz_test target)
  add_gtests(${target} LABELS fuzz)
  set_property(GLOBAL APPEND PROPERTY PACKAGING_FUZZ_TARGETS ${target})
endfunction()
