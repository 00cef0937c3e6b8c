# tavlo_deployment_entry(<out> <key> <type> <value>): the C++ initialiser of one
# compiled deployment key. A bool key takes only a CMake boolean word, so a
# typing slip ("flase", "maybe") stops the configuration instead of silently
# reading as true; a value that is not a boolean is declared with type string.
function(tavlo_deployment_entry out key type value)
  if(type STREQUAL "absent")
    set(entry "{\"${key}\", DeploymentType::Absent, R\"tavlo()tavlo\"}")
  elseif(type STREQUAL "string")
    set(entry "{\"${key}\", DeploymentType::String, R\"tavlo(${value})tavlo\"}")
  elseif(type STREQUAL "bool")
    string(TOUPPER "${value}" word)
    if(word MATCHES "^(1|ON|YES|TRUE|Y)$")
      set(entry "{\"${key}\", DeploymentType::Bool, \"true\"}")
    elseif(word MATCHES "^(0|OFF|NO|FALSE|N)$")
      set(entry "{\"${key}\", DeploymentType::Bool, \"false\"}")
    else()
      message(FATAL_ERROR "TAVLO_DEPLOY_${key} is \"${value}\", which is not a boolean (ON/OFF, TRUE/FALSE, "
                          "YES/NO, 1/0); declare another kind of value with TAVLO_DEPLOY_${key}_TYPE")
    endif()
  elseif(type STREQUAL "integer")
    # Kept as written: text that is no number reads as "not an integer", never as 0.
    set(entry "{\"${key}\", DeploymentType::Integer, R\"tavlo(${value})tavlo\"}")
  else()
    message(FATAL_ERROR "TAVLO_DEPLOY_${key}_TYPE must be absent, string, bool or integer")
  endif()
  set(${out} "${entry}" PARENT_SCOPE)
endfunction()
