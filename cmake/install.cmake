# Installed like a desktop game: besides the executable, a desktop entry, an icon made from
# the title picture in the hicolor theme, AppStream metadata, a manual page, and the
# copyright and changelog. package.cmake turns the same install into a Debian package.
#
# The program goes to games/ under /usr and /usr/local, where Debian keeps games (both are
# on a player's PATH), and to bin/ under any other prefix, such as a player's own:
#     cmake --install build-release --prefix ~/.local
# The prefix is known only when installing (cmake --install --prefix, or CPack), so the
# folder is chosen then; a CMAKE_INSTALL_BINDIR set by hand wins.
install(CODE "set(matfeud_configured_bindir [[${CMAKE_INSTALL_BINDIR}]])")
install(CODE [==[
  if(NOT matfeud_configured_bindir STREQUAL "bin")
    set(matfeud_bindir "${matfeud_configured_bindir}")
  elseif(CMAKE_INSTALL_PREFIX MATCHES "^/usr(/local)?/*$")
    set(matfeud_bindir games)
  else()
    set(matfeud_bindir bin)
  endif()
]==])
install(TARGETS matfeud RUNTIME DESTINATION "\${matfeud_bindir}")
# Qt's project set-up points the installed program at $ORIGIN/../lib for bundled Qt
# libraries; this game uses the system's own Qt, so it needs no RUNPATH at all.
set_target_properties(matfeud PROPERTIES INSTALL_RPATH "")

install(FILES ${matfeud_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES dist/org.example.matfeud.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian keeps them; -n leaves out the
# time stamp, so the same sources give the same package.
set(matfeud_manpage ${CMAKE_CURRENT_BINARY_DIR}/dist/matfeud.6)
configure_file(dist/matfeud.6 ${matfeud_manpage} @ONLY)
set(matfeud_compressed)
foreach(source ${matfeud_manpage} ${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/dist/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${source} ${compressed}
    DEPENDS ${source}
    VERBATIM)
  list(APPEND matfeud_compressed ${compressed})
endforeach()
add_custom_target(matfeud-docs ALL DEPENDS ${matfeud_compressed})
add_dependencies(matfeud matfeud-docs)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/dist/matfeud.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The desktop entry starts the installed executable by its full path, so the game starts
# from the menu wherever it was installed, on the PATH or not. The path is known only when
# installing (cmake --install --prefix), so the entry is written then.
install(CODE "
  set(matfeud_desktop_template [[${CMAKE_CURRENT_SOURCE_DIR}/dist/matfeud.desktop.in]])
  set(matfeud_datadir [[${CMAKE_INSTALL_DATADIR}]])
")
install(CODE [==[
  foreach(dir bindir datadir)
    if(IS_ABSOLUTE "${matfeud_${dir}}")
      set(matfeud_full_${dir} "${matfeud_${dir}}")
    else()
      set(matfeud_full_${dir} "${CMAKE_INSTALL_PREFIX}/${matfeud_${dir}}")
    endif()
  endforeach()

  # Exec quoting of the desktop entry format: a path with anything but plain characters
  # goes in double quotes with ", `, $ and \ escaped; then the value's own escaping doubles
  # every backslash, and % is doubled for the field codes.
  set(MATFEUD_EXEC "${matfeud_full_bindir}/matfeud")
  if(MATFEUD_EXEC MATCHES "[\n\r\t]")
    message(FATAL_ERROR "The install folder's path holds a line break or tab: ${MATFEUD_EXEC}")
  endif()
  if(MATFEUD_EXEC MATCHES "[^A-Za-z0-9/._+-]")
    string(REPLACE "\\" "\\\\" MATFEUD_EXEC "${MATFEUD_EXEC}")
    string(REPLACE "\"" "\\\"" MATFEUD_EXEC "${MATFEUD_EXEC}")
    string(REPLACE "`" "\\`" MATFEUD_EXEC "${MATFEUD_EXEC}")
    string(REPLACE "$" "\\$" MATFEUD_EXEC "${MATFEUD_EXEC}")
    set(MATFEUD_EXEC "\"${MATFEUD_EXEC}\"")
    string(REPLACE "\\" "\\\\" MATFEUD_EXEC "${MATFEUD_EXEC}")
  endif()
  string(REPLACE "%" "%%" MATFEUD_EXEC "${MATFEUD_EXEC}")

  set(matfeud_entry "$ENV{DESTDIR}${matfeud_full_datadir}/applications/matfeud.desktop")
  message(STATUS "Installing: ${matfeud_entry}")
  # Not the template's mode, which a checkout under a umask of 002 makes 0664.
  configure_file("${matfeud_desktop_template}" "${matfeud_entry}" @ONLY NO_SOURCE_PERMISSIONS)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${matfeud_entry}")
]==])

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
