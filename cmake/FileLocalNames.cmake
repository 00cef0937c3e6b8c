# Every target compiles its sources in batches, so a name local to one source
# (an anonymous namespace's, or static at namespace scope) must differ from
# those of the other sources of its target, whatever the batches hold today.
# tavlo_check_file_local_names() lists each library's and program's sources
# at generation and registers a test that reads them and fails on such a name
# in two sources of one target.
function(tavlo_list_target_sources folder out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      string(APPEND ${out} "${target}\t${folder}\t$<TARGET_PROPERTY:${target},SOURCES>\n")
    endif()
  endforeach()
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    tavlo_list_target_sources(${child} ${out})
  endforeach()
  set(${out} "${${out}}" PARENT_SCOPE)
endfunction()

function(tavlo_check_file_local_names)
  set(listing "")
  tavlo_list_target_sources(${PROJECT_SOURCE_DIR} listing)
  set(listing_file ${PROJECT_BINARY_DIR}/target-sources.txt)
  file(GENERATE OUTPUT ${listing_file} CONTENT "${listing}")
  add_test(NAME tavlo_file_local_names COMMAND ${PROJECT_SOURCE_DIR}/tests/support/check-file-local-names.py ${listing_file}
                                                ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  # The check itself, over sources that declare such names in each way the sources here do.
  add_test(NAME tavlo_file_local_names_check COMMAND ${PROJECT_SOURCE_DIR}/tests/support/check-file-local-names-test.py)
endfunction()
