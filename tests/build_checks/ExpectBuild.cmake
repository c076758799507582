# cmake -DBUILD_DIR=... -DTARGET=... -DEXPECTED=fail|pass [-DREASON=text] -P ExpectBuild.cmake
# Builds one target; passes when the build succeeds (pass) or fails with REASON in its
# output (fail).
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECTED STREQUAL "pass")
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${TARGET} should build and did not:\n${output}")
    endif()
elseif(EXPECTED STREQUAL "fail")
    if(result EQUAL 0)
        message(FATAL_ERROR "${TARGET} should not build and did:\n${output}")
    endif()
    string(FIND "${output}" "${REASON}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${TARGET} failed, but not with \"${REASON}\":\n${output}")
    endif()
else()
    message(FATAL_ERROR "EXPECTED must be pass or fail, not \"${EXPECTED}\"")
endif()
