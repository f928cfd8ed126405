# With KIVU_TEST_SHARDS=N (the sanitizer tree sets it) each GoogleTest program
# runs as N ctest tests of one process each, GoogleTest's shards, instead of
# one process per test: a sanitized test program takes a quarter of a second
# just to start, more than most of its tests take.  Every test still runs;
# --gtest_brief keeps a shard's output to the failures and the summary.
# Replaces gtest_discover_tests, taking the same arguments.
if(KIVU_TEST_SHARDS GREATER 0)
  function(gtest_discover_tests target)
    cmake_parse_arguments(arg "NO_PRETTY_VALUES" "WORKING_DIRECTORY;DISCOVERY_TIMEOUT" "PROPERTIES" ${ARGN})
    if(NOT arg_WORKING_DIRECTORY)
      set(arg_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    # The only property the test programs set is their environment.
    set(environment ${arg_PROPERTIES})
    if(environment)
      list(POP_FRONT environment key)
      if(NOT key STREQUAL "ENVIRONMENT")
        message(FATAL_ERROR "sharded tests take only PROPERTIES ENVIRONMENT, not ${key}")
      endif()
    endif()
    math(EXPR last "${KIVU_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(name "${target}_shard${shard}")
      add_test(NAME ${name} COMMAND ${target} --gtest_brief=1 WORKING_DIRECTORY ${arg_WORKING_DIRECTORY})
      set_property(TEST ${name} PROPERTY ENVIRONMENT ${environment}
                   "GTEST_TOTAL_SHARDS=${KIVU_TEST_SHARDS}" "GTEST_SHARD_INDEX=${shard}")
    endforeach()
  endfunction()
endif()
