# cmake -DENTRY_SCRIPT=<cmake/DeploymentEntry.cmake> -P DeploymentEntryTest.cmake
# Checks the C++ initialisers the build writes for deployment keys. With
# -DTYPE=... -DVALUE=... it only builds one entry, so that a refused value can
# be seen to stop a configuration.
include(${ENTRY_SCRIPT})

if(DEFINED TYPE)
  tavlo_deployment_entry(entry Key "${TYPE}" "${VALUE}")
  return()
endif()

function(expect_entry type value expected)
  tavlo_deployment_entry(entry Key "${type}" "${value}")
  if(NOT entry STREQUAL expected)
    message(SEND_ERROR "${type} \"${value}\": got ${entry}, expected ${expected}")
  endif()
endfunction()

function(expect_refused type value)
  execute_process(COMMAND ${CMAKE_COMMAND} -DENTRY_SCRIPT=${ENTRY_SCRIPT} -DTYPE=${type} "-DVALUE=${value}" -P
                          ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    message(SEND_ERROR "${type} \"${value}\" was accepted")
  endif()
endfunction()

expect_entry(bool ON [[{"Key", DeploymentType::Bool, "true"}]])
expect_entry(bool true [[{"Key", DeploymentType::Bool, "true"}]])
expect_entry(bool 1 [[{"Key", DeploymentType::Bool, "true"}]])
expect_entry(bool No [[{"Key", DeploymentType::Bool, "false"}]])
expect_entry(bool FALSE [[{"Key", DeploymentType::Bool, "false"}]])
expect_entry(bool 0 [[{"Key", DeploymentType::Bool, "false"}]])
expect_refused(bool flase)
expect_refused(bool maybe)
expect_refused(bool "")
expect_refused(colour red)
expect_entry(absent ignored [[{"Key", DeploymentType::Absent, R"tavlo()tavlo"}]])
expect_entry(string "" [[{"Key", DeploymentType::String, R"tavlo()tavlo"}]])
expect_entry(string [[C:\a "b"]] [[{"Key", DeploymentType::String, R"tavlo(C:\a "b")tavlo"}]])
expect_entry(integer 42 [[{"Key", DeploymentType::Integer, R"tavlo(42)tavlo"}]])
# Not a number: compiled as written, so the program reads it as "not an integer".
expect_entry(integer [[4"2]] [[{"Key", DeploymentType::Integer, R"tavlo(4"2)tavlo"}]])
