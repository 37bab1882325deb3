# What the Windows programs carry besides their code, written from the
# project's one version number: the version resource's values and the
# manifests, and the translation catalogs. Both .rc files find them through quenmarch_windows_resources().
set(QUENMARCH_PRODUCT_NAME "Thunderbird Quenmarch")
set(QUENMARCH_PUBLISHER "The Quenmarch developers")
string(SUBSTRING "${QUENMARCH_RELEASE_DATE}" 0 4 release_year)
set(QUENMARCH_COPYRIGHT "Copyright (c) ${release_year} ${QUENMARCH_PUBLISHER}")
set(QUENMARCH_VERSION_FOUR "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")

set(QUENMARCH_WINDOWS_RESOURCE_DIR ${PROJECT_BINARY_DIR}/windows-resources)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version_info.h.in
               ${QUENMARCH_WINDOWS_RESOURCE_DIR}/version_info.h @ONLY)
foreach(manifest IN ITEMS quenmarch quenmarch-cli)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/${manifest}.manifest.in
                 ${QUENMARCH_WINDOWS_RESOURCE_DIR}/${manifest}.manifest @ONLY)
endforeach()

# The resource compiler's include folders for a target whose .rc includes the
# manifest and version.rc, and the inputs it does not scan for.
function(quenmarch_windows_resources target rc_file)
  target_include_directories(${target} PRIVATE ${QUENMARCH_WINDOWS_RESOURCE_DIR}
                             ${PROJECT_SOURCE_DIR}/packaging/windows)
  get_source_file_property(depends ${rc_file} OBJECT_DEPENDS)
  if(NOT depends)
    set(depends)
  endif()
  list(APPEND depends ${QUENMARCH_WINDOWS_RESOURCE_DIR}/version_info.h
       ${QUENMARCH_WINDOWS_RESOURCE_DIR}/quenmarch.manifest
       ${QUENMARCH_WINDOWS_RESOURCE_DIR}/quenmarch-cli.manifest
       ${PROJECT_SOURCE_DIR}/packaging/windows/version.rc
       ${QUENMARCH_WINDOWS_RESOURCE_DIR}/catalogs.rc ${QUENMARCH_CATALOGS})
  # The catalogs are built in po/: the resources wait for them.
  add_dependencies(${target} catalogs)
  set_source_files_properties(${rc_file} TARGET_DIRECTORY ${target} PROPERTIES
                              OBJECT_DEPENDS "${depends}")
endfunction()

# A release build's program is stripped; its symbols stay beside it in
# NAME.exe.debug, linked to it by name, for reading a crash report later.
function(quenmarch_strip_windows_program target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release" OR NOT CMAKE_OBJCOPY)
    return()
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${target}>
            $<TARGET_FILE:${target}>.debug
    COMMAND ${CMAKE_OBJCOPY} --strip-all
            --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug $<TARGET_FILE:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    COMMENT "Stripping ${target}, its symbols kept in $<TARGET_FILE_NAME:${target}>.debug"
    VERBATIM)
endfunction()
