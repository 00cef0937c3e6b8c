# Another X client with a text field and a button, for typing, clicking and
# capture; the X11 tests and the typing benchmark both start it, and either may
# be built without the other.
if(NOT TARGET tavlo_input_fixture)
  add_executable(tavlo_input_fixture ${PROJECT_SOURCE_DIR}/tests/platform_x11/fixture/InputFixture.cpp)
  target_link_libraries(tavlo_input_fixture PRIVATE Qt6::Widgets)
endif()
