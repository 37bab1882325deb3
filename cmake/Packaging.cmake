# The Debian package: `cpack -G DEB` in a build folder packs what the install
# rules install. Its library dependencies come from dpkg-shlibdeps; the Qt
# plugins the window loads at run time (the X11 platform, the SVG icon reader)
# are not linked, so they are named here.
set(CPACK_PACKAGE_NAME quenmarch)
set(CPACK_PACKAGE_VENDOR "The Quenmarch developers")
set(CPACK_PACKAGE_CONTACT "The Quenmarch developers <quenmarch@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "change the order in which Thunderbird lists its mail accounts")
set(CPACK_PACKAGE_DESCRIPTION
    "Thunderbird Quenmarch opens the preferences file of a Thunderbird profile,
lists its mail accounts with their servers, host names and identities, and lets
you rearrange them by mouse and keyboard, with undo. On Save it backs the file
up with a time stamp and rewrites only the line that holds the account order,
every other line kept byte for byte.
.
The package holds the window (quenmarch) and the command-line tool
(quenmarch-cli), which lists, checks and reorders the accounts from scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION mail)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(QUENMARCH_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS thunderbird)
# Qt's own dialogs and buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)

include(CPack)
