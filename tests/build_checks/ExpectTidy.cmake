# cmake -DCLANG_TIDY=... -DCONFIG=.clang-tidy -DSOURCE=file.cpp -DEXPECTED=pass|<check> -P ExpectTidy.cmake
# Runs the project's clang-tidy configuration on one file; passes when it finds nothing
# (pass) or fails on the named check.
if(NOT CLANG_TIDY)
    message(FATAL_ERROR "clang-tidy-19 not found: run scripts/setup")
endif()
execute_process(COMMAND ${CLANG_TIDY} --quiet --config-file=${CONFIG} ${SOURCE} -- -std=c++20
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECTED STREQUAL "pass")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${SOURCE} should pass the check and did not:\n${output}")
    endif()
else()
    if(result EQUAL 0)
        message(FATAL_ERROR "${SOURCE} should fail ${EXPECTED} and passed:\n${output}")
    endif()
    string(FIND "${output}" "error: " error_at)
    string(FIND "${output}" "[${EXPECTED},-warnings-as-errors]" check_at)
    if(error_at EQUAL -1 OR check_at EQUAL -1)
        message(FATAL_ERROR "${SOURCE} failed, but not on ${EXPECTED}:\n${output}")
    endif()
endif()
