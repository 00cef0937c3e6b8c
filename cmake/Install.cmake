# What `cmake --install` puts under the prefix. Installed, the program keeps its helper program and optional modules
# beside it in a folder of its own, where it looks for them; the command and the hook are on the PATH; the application
# entry and its icon go where the desktop's menu and icon theme find them.
include(GNUInstallDirs)
set(TAVLO_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/tavlo)
get_property(modules GLOBAL PROPERTY TAVLO_MODULES)
install(TARGETS tavlo tavlo-pdf-text RUNTIME DESTINATION ${TAVLO_INSTALL_PROGRAM_DIR})
install(TARGETS ${modules} LIBRARY DESTINATION ${TAVLO_INSTALL_PROGRAM_DIR})
install(TARGETS tavlo-hook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# All that the install takes, which `make run` builds: the README has a user install after a run.
add_custom_target(tavlo_installable)
add_dependencies(tavlo_installable tavlo tavlo-pdf-text tavlo-hook ${modules})
install(DIRECTORY ${PROJECT_BINARY_DIR}/src/share/icons DESTINATION ${CMAKE_INSTALL_DATADIR})
# The command and the entry name the prefix given to `cmake --install`, known only then.
set(entry_template ${PROJECT_SOURCE_DIR}/src/app/entry/application.desktop.in)
set(entry_name ${TAVLO_DEPLOY_CFBundleIdentifier})
install(
  CODE "
  set(bin \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(RELATIVE_PATH program_from_bin \"\${bin}\" \"\${CMAKE_INSTALL_PREFIX}/${TAVLO_INSTALL_PROGRAM_DIR}/tavlo\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${bin}\")
  file(CREATE_LINK \"\${program_from_bin}\" \"\$ENV{DESTDIR}\${bin}/tavlo\" SYMBOLIC)
  file(READ \"${entry_template}\" entry)
  string(REPLACE \"@TAVLO_ENTRY_PROGRAM@\" \"\${bin}/tavlo\" entry \"\${entry}\")
  string(REPLACE \"@TAVLO_ENTRY_NAME@\" \"${entry_name}\" entry \"\${entry}\")
  set(entry_path \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${entry_name}.desktop\")
  message(STATUS \"Installing: \${entry_path}\")
  file(WRITE \"\${entry_path}\" \"\${entry}\")")
