# The core tests, one list for both builds (tests/CMakeLists.txt, tests/windows/CMakeLists.txt):
# those that hold on every system, and those of what only Linux has (file modes, pipes,
# descriptors), which Windows replaces with tests/windows/saves_windows_test.cpp.
set(matfeud_core_test_sources
  core/calendar_test.cpp
  core/catalogue_test.cpp
  core/fixed_slot_folder_test.cpp
  core/date_text_test.cpp
  core/golden_test.cpp
  core/hubs_test.cpp
  core/reference_test.cpp
  core/roster_test.cpp
  core/saved_games_test.cpp
  core/shows_test.cpp
  core/slot_file_test.cpp
  core/spoken_test.cpp
  core/startup_test.cpp)
set(matfeud_core_linux_test_sources
  core/settings_file_test.cpp
  core/slots_test.cpp)
