# Registers each GoogleTest case of `target` with CTest. Every case gets a time limit, so a
# test that hangs fails with its name instead of holding up the whole run.
function(add_gtests target)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
