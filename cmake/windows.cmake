# Matfeud for Windows, cross-built with MinGW-w64 against a static Qt: scripts/package-windows
# builds that Qt once and configures this build with it. What differs from Linux:
# - matfeud.exe is a windowed program with the game's icon, version and manifest in it, and
#   everything linked in (Qt, its plug-ins, the C and C++ runtimes): no DLL beside it;
# - the tests are the ones that apply on Windows, run with Wine (tests/windows);
# - `cmake --build ... --target matfeud-zip` makes the zip for players.
set(MATFEUD_QT_SOURCE "" CACHE PATH "Debian's qt6-base source the static Qt was built from, for its licences")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# GCC 12 sees a std::string copy overlap that cannot happen in libstdc++'s own headers at
# -O3 (GCC bug 105329); it is not our code's to mend.
target_compile_options(matfeud_flags INTERFACE -Wno-restrict)

# No DLL to hunt for: the MinGW runtimes and winpthreads are linked in, as Qt is.
target_link_options(matfeud_flags INTERFACE -static -static-libgcc -static-libstdc++)

# In the .exe, one .ico holding the sizes Windows shows in Explorer, the task bar and
# Alt+Tab, drawn by the same icon maker as the windows' icon (cmake/icons.cmake).
set(matfeud_ico ${CMAKE_CURRENT_BINARY_DIR}/dist/matfeud.ico)
set(matfeud_ico_pngs)
set(matfeud_ico_commands)
foreach(side 16 20 24 32 40 48 64 128 256)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/dist/matfeud-ico-${side}.png)
  list(APPEND matfeud_ico_pngs ${png})
  list(APPEND matfeud_ico_commands
       COMMAND $<TARGET_FILE:matfeud-make-icon> ${CMAKE_CURRENT_SOURCE_DIR}/assets/title.jpg ${png} ${side})
endforeach()
add_custom_command(
  OUTPUT ${matfeud_ico}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/dist
  ${matfeud_ico_commands}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/dist/windows/make_ico.py ${matfeud_ico} ${matfeud_ico_pngs}
  DEPENDS matfeud-make-icon ${CMAKE_CURRENT_SOURCE_DIR}/assets/title.jpg
          ${CMAKE_CURRENT_SOURCE_DIR}/dist/windows/make_ico.py
  COMMENT "Making matfeud.ico from the title picture"
  VERBATIM)
add_custom_target(matfeud-ico DEPENDS ${matfeud_ico})

set(matfeud_rc ${CMAKE_CURRENT_BINARY_DIR}/dist/matfeud.rc)
configure_file(dist/windows/matfeud.rc.in ${matfeud_rc} @ONLY)
set_source_files_properties(${matfeud_rc} PROPERTIES
  OBJECT_DEPENDS "${matfeud_ico};${CMAKE_CURRENT_SOURCE_DIR}/dist/windows/matfeud.exe.manifest")
target_sources(matfeud PRIVATE src/app/windows_console.cpp src/app/windows_plugins.cpp ${matfeud_rc})
set_target_properties(matfeud PROPERTIES WIN32_EXECUTABLE ON)
add_dependencies(matfeud matfeud-ico)
# A static Qt finds no plug-in at run time: the Windows platform plug-in is linked in and
# imported by name (src/app/windows_plugins.cpp).
target_link_libraries(matfeud PRIVATE Qt6::QWindowsIntegrationPlugin)
target_sources(matfeud-screens PRIVATE src/app/windows_plugins.cpp)
target_link_libraries(matfeud-screens PRIVATE Qt6::QWindowsIntegrationPlugin)

# The zip for players: one folder, matfeud-<version>-windows-x64, with matfeud.exe, the
# read-me and the licences.
set(matfeud_zip_name matfeud-${PROJECT_VERSION}-windows-x64)
set(matfeud_zip_folder ${CMAKE_CURRENT_BINARY_DIR}/zip/${matfeud_zip_name})
set(matfeud_zip ${CMAKE_CURRENT_BINARY_DIR}/${matfeud_zip_name}.zip)
configure_file(dist/windows/README.txt ${CMAKE_CURRENT_BINARY_DIR}/dist/README.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_command(
  OUTPUT ${matfeud_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/zip ${matfeud_zip}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${matfeud_zip_folder}
  COMMAND ${CMAKE_STRIP} -o ${matfeud_zip_folder}/matfeud.exe $<TARGET_FILE:matfeud>
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/dist/README.txt ${matfeud_zip_folder}/README.txt
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/dist/windows/licences.py
          ${CMAKE_CURRENT_SOURCE_DIR}/dist/copyright ${MATFEUD_QT_SOURCE} ${matfeud_zip_folder}/LICENCES.txt
  COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_CURRENT_BINARY_DIR}/zip
          ${CMAKE_COMMAND} -E tar cf ${matfeud_zip} --format=zip ${matfeud_zip_name}
  DEPENDS matfeud ${CMAKE_CURRENT_BINARY_DIR}/dist/README.txt ${CMAKE_CURRENT_SOURCE_DIR}/dist/copyright
          ${CMAKE_CURRENT_SOURCE_DIR}/dist/windows/licences.py
  COMMENT "Making ${matfeud_zip_name}.zip"
  VERBATIM)
add_custom_target(matfeud-zip DEPENDS ${matfeud_zip})

if(MATFEUD_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
