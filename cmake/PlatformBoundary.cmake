# Subsystems see only the platform's interfaces; the shell (src/app) chooses
# the Linux backends. tavlo_check_platform_boundary(<folder>) stops the
# configuration when a library under <folder>, outside src/app and
# src/platform, links the Linux backends or the shell, or includes a header
# from platform/linux/.
function(tavlo_check_platform_boundary folder)
  if(folder MATCHES "/src/(app|platform)$")
    return()
  endif()
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(forbidden tavlo_platform_linux tavlo_app)
      if(forbidden IN_LIST links)
        message(FATAL_ERROR "${target} links ${forbidden}: only the shell (src/app) chooses the Linux backends; "
                            "take the platform interface through the constructor instead")
      endif()
    endforeach()
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      if(NOT IS_ABSOLUTE ${source})
        set(source ${folder}/${source})
      endif()
      # Sources generated into the build folder (resources) are not written by hand.
      string(FIND "${source}" "${PROJECT_SOURCE_DIR}/src/" inside)
      if(NOT inside EQUAL 0)
        continue()
      endif()
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]platform/linux/")
      if(includes)
        message(FATAL_ERROR "${source} includes a Linux backend (${includes}): only the shell (src/app) chooses "
                            "the Linux backends; take the platform interface through the constructor instead")
      endif()
    endforeach()
  endforeach()
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    tavlo_check_platform_boundary(${child})
  endforeach()
endfunction()
