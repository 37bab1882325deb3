# Installs the program's component of the build into a fresh stage folder
# (the command-line tool is not needed here) and checks that the program, the
# launcher entry, the metainfo, the icon, the manual pages, the licence and the
# translation catalogs land in their folders.
file(REMOVE_RECURSE "${STAGE_DIR}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component quenmarch
                        --prefix "${STAGE_DIR}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

foreach(expected IN ITEMS
    ${BINDIR}/quenmarch
    ${DATADIR}/applications/org.quenmarch.Quenmarch.desktop
    ${DATADIR}/metainfo/org.quenmarch.quenmarch.metainfo.xml
    ${DATADIR}/doc/quenmarch/copyright
    ${DATADIR}/man/man1/quenmarch.1.gz
    ${DATADIR}/man/man1/quenmarch-cli.1.gz
    ${DATADIR}/icons/hicolor/scalable/apps/org.quenmarch.Quenmarch.svg
    ${DATADIR}/locale/de/LC_MESSAGES/quenmarch.mo
    ${DATADIR}/locale/pt_BR/LC_MESSAGES/quenmarch.mo)
  if(NOT EXISTS "${STAGE_DIR}/${expected}")
    message(FATAL_ERROR "not installed: ${expected}")
  endif()
endforeach()
