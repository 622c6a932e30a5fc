# onetap_add_suites(program label sources...)
# Adds one ctest test per GoogleTest suite found in the sources (TEST, TEST_F, TEST_P and typed tests),
# named <label>.<Suite> and run as one process with a filter on that suite. A source file holding the
# line "// ctest-label: slow" puts its suites under the label "slow" as well (make check skips them).
function(onetap_add_suites program label)
  set(seen "")
  foreach(source ${ARGN})
    file(READ ${source} text)
    set(labels ${label})
    if(text MATCHES "// ctest-label: slow")
      list(APPEND labels slow)
    endif()
    string(REGEX MATCHALL "(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\([ \n]*[A-Za-z0-9_]+" heads "${text}")
    foreach(head ${heads})
      string(REGEX REPLACE ".*\\([ \n]*" "" suite "${head}")
      if(NOT suite IN_LIST seen)
        list(APPEND seen ${suite})
        add_test(NAME ${label}.${suite}
                 COMMAND ${program} --gtest_filter=${suite}.*:*/${suite}.*:${suite}/*
                 WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(${label}.${suite} PROPERTIES LABELS "${labels}")
      endif()
    endforeach()
  endforeach()
endfunction()
