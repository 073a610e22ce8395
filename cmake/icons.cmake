# The icon: the title emblem scaled to 256 x 256, made by the build from assets/title.jpg
# (the desktop's icon on Linux, the largest size in matfeud.ico on Windows), and the same at
# 64 x 64 and smaller for the windows, stored as the pixels the game draws and built into
# the view. All are drawn by the same code, so they never differ.
set(matfeud_icon ${CMAKE_CURRENT_BINARY_DIR}/dist/matfeud.png)
set(matfeud_window_icon ${CMAKE_CURRENT_BINARY_DIR}/dist/matfeud-64.png)
set(matfeud_window_icon_sizes 64 48 32 24 16)  # kWindowIconSizes in src/view/icon.h
set(matfeud_stored_icons)
foreach(size ${matfeud_window_icon_sizes})
  set(stored ${CMAKE_CURRENT_BINARY_DIR}/dist/icon-${size}.rgb32)
  set_source_files_properties(${stored} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS ${size}.rgb32)
  list(APPEND matfeud_stored_icons ${stored})
endforeach()

add_custom_command(
  OUTPUT ${matfeud_icon} ${matfeud_window_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/dist
  # A one-shot converter: a sanitized build must not fail on what Qt keeps until exit.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:matfeud-make-icon> ${CMAKE_CURRENT_SOURCE_DIR}/assets/title.jpg ${matfeud_icon} 256
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:matfeud-make-icon> ${CMAKE_CURRENT_SOURCE_DIR}/assets/title.jpg ${matfeud_window_icon} 64
  DEPENDS matfeud-make-icon ${CMAKE_CURRENT_SOURCE_DIR}/assets/title.jpg
  COMMENT "Making the desktop and window icons from the title picture"
  VERBATIM)
# The window icon's smaller sizes are scaled from the 64-pixel one, and every size stored as
# the pixels the game draws (assets/store_picture.cpp).
set(matfeud_icon_commands)
foreach(size ${matfeud_window_icon_sizes})
  set(png ${CMAKE_CURRENT_BINARY_DIR}/dist/matfeud-${size}.png)
  if(NOT size EQUAL 64)
    list(APPEND matfeud_icon_commands COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
         $<TARGET_FILE:matfeud-make-icon> ${matfeud_window_icon} ${png} ${size})
  endif()
  list(APPEND matfeud_icon_commands COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
       $<TARGET_FILE:matfeud-store-picture> ${png} ${CMAKE_CURRENT_BINARY_DIR}/dist/icon-${size}.rgb32)
endforeach()
add_custom_command(
  OUTPUT ${matfeud_stored_icons}
  ${matfeud_icon_commands}
  DEPENDS matfeud-make-icon matfeud-store-picture ${matfeud_window_icon}
  COMMENT "Storing the window icon in its sizes"
  VERBATIM)
add_custom_target(matfeud-icon ALL DEPENDS ${matfeud_icon} ${matfeud_stored_icons})
