# Run by ctest once the Windows test programs have listed their tests
# (windows_tests_TESTS and e2e_tests_TESTS, from gtest_discover_tests): the
# label display16 on every test of display16_suites, and the COST and TIMEOUT
# of the slow ones from windows_test_seconds. An entry names a suite ("SkillRun") or
# one test ("Scenario.NoGameWindowSaysSoAndSendsNothing"); one that matches
# no test stops ctest, since a pass that quietly ran fewer suites would still
# look green, and a renamed slow test would quietly start last.

# A program not built has added a test that says so, and listed none.
if(NOT DEFINED windows_tests_TESTS AND NOT DEFINED e2e_tests_TESTS)
  return()
endif()

# The tests an entry names, in `out`.
function(windows_tests_of entry out)
  set(found "")
  string(LENGTH "${entry}" entry_length)
  foreach(program IN LISTS windows_test_programs)
    string(LENGTH "${program}.${entry}" length)
    foreach(test IN LISTS ${program}_TESTS)
      string(FIND "${test}" "${program}.${entry}" at)
      if(NOT at EQUAL 0)
        continue()
      endif()
      # The entry ends at a dot, a parameter's slash, or the end of the name.
      string(SUBSTRING "${test}" ${length} 1 next)
      if(next STREQUAL "" OR next MATCHES "^[./ ]$")
        list(APPEND found "${test}")
      endif()
    endforeach()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR
      "tests/CMakeLists.txt names ${entry} for the Windows tests, and no test is in it: "
      "display16_suites and windows_test_seconds name suites and tests as the test programs do.")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(display16_tests "")
foreach(suite IN LISTS display16_suites)
  windows_tests_of("${suite}" tests)
  list(APPEND display16_tests ${tests})
endforeach()
set_tests_properties(${display16_tests} PROPERTIES LABELS display16)

# Pairs of an entry and its seconds, a later entry over an earlier one.
list(LENGTH windows_test_seconds count)
math(EXPR last "${count} - 1")
foreach(at RANGE 0 ${last} 2)
  math(EXPR seconds_at "${at} + 1")
  list(GET windows_test_seconds ${at} entry)
  list(GET windows_test_seconds ${seconds_at} seconds)
  windows_tests_of("${entry}" tests)
  # A slow test may take three times as long on a loaded machine of two
  # cores before it counts as hung.
  math(EXPR timeout "${seconds} * 3")
  if(timeout LESS 300)
    set(timeout 300)
  endif()
  set_tests_properties(${tests} PROPERTIES COST ${seconds} TIMEOUT ${timeout})
endforeach()
