# The Qt Widgets program whose controls are read and operated over the
# accessibility bus; the desktop-tool tests and the window-reading benchmark
# both start it, and either may be built without the other.
if(NOT TARGET tavlo_accessible_fixture)
  add_executable(tavlo_accessible_fixture ${PROJECT_SOURCE_DIR}/tests/assistant_x11/fixture/AccessibleFixture.cpp)
  target_link_libraries(tavlo_accessible_fixture PRIVATE Qt6::Widgets tavlo_ui_kit)
endif()
