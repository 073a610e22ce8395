# The Debian package, made from a Release build folder by
#     cpack -G DEB
# as matfeud_<version>_amd64.deb: the program in /usr/games, stripped, with the desktop
# entry, icon, metadata, manual page, copyright and changelog that install.cmake installs.
#
# CPack installs into its staging folder with DESTDIR and the prefix /usr, so that the
# desktop entry names the program where the package puts it, not the staging folder.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME matfeud)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tamsin Okonkwo-Reyes and Dario Feldspar")
set(CPACK_PACKAGE_CONTACT "Tamsin Okonkwo-Reyes <tamsin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wrestling promotion management game")
set(CPACK_PACKAGE_DESCRIPTION [=[
Matfeud is a small single-player game about running a professional-wrestling
promotion with two brands, Raw and SmackDown!. Type your name, pick a brand
and run it from its hub: balance, date and weekday, rosters with ratings,
champions, the No.1 contenders you type in, a calendar that moves a day at a
time to the weekly shows and pay-per-views, and three save slots in plain
text.]=])

set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.org/matfeud)
# The libraries come from dpkg-shlibdeps; the fonts are what the screens are drawn in,
# the faces metric-compatible with Arial and Comic Sans MS.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-comic-neue")
# Qt picks its Wayland platform by itself on a Wayland desktop when the plugin is there;
# without it the game runs through Xwayland, so the plugin is recommended, not required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# Bound at start-up, so its relocations are read-only from then on, as Debian builds its
# own packages.
target_link_options(matfeud PRIVATE LINKER:-z,now)

include(CPack)
