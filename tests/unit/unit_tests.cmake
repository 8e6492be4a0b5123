# Pure functions: no window system needed. Built for the desktop and, with
# the same sources, for the web page (run there under node).
set(unit_dir ${CMAKE_CURRENT_LIST_DIR})
add_executable(unit_tests
  ${unit_dir}/checked_test.cpp
  ${unit_dir}/clock_dial_test.cpp
  ${unit_dir}/clock_disc_test.cpp
  ${unit_dir}/clock_hands_test.cpp
  ${unit_dir}/clock_timer_test.cpp
  ${unit_dir}/day_names_test.cpp
  ${unit_dir}/number_text_test.cpp
  ${unit_dir}/overflows.h
  ${unit_dir}/pixels_test.cpp
  ${unit_dir}/row_runs_test.cpp
  ${unit_dir}/runtime_error_test.cpp
  ${unit_dir}/year_geometry_test.cpp
)
target_link_libraries(unit_tests PRIVATE velorina_year_geometry velorina_clock_geometry velorina_row_runs velorina_core GTest::gtest GTest::gtest_main)
