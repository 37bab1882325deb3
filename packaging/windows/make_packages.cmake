# Makes the Windows packages from the built programs (cmake -P, called by the
# windows-packages target with the -D values below): the portable .zip, the
# per-user .msi (wixl), their SHA-256 sums and the winget manifests.
#   SOURCE_DIR BINARY_DIR OUTPUT_DIR PROGRAM CLI ICON WIXL
#   PROJECT_VERSION PROJECT_DESCRIPTION QUENMARCH_PUBLISHER QUENMARCH_COPYRIGHT
#   QUENMARCH_UPGRADE_CODE QUENMARCH_PRODUCT_CODE QUENMARCH_DOWNLOAD_URL
cmake_minimum_required(VERSION 3.25)

set(windows ${SOURCE_DIR}/packaging/windows)
set(stage ${BINARY_DIR}/windows-packages-stage)
set(portable quenmarch-${PROJECT_VERSION}-windows-x64)
set(QUENMARCH_MSI_NAME quenmarch-${PROJECT_VERSION}-x64.msi)

# What both packages hold, in one folder: the .msi is made there, the .zip of
# a copy named after the version.
file(REMOVE_RECURSE ${stage} ${OUTPUT_DIR})
file(MAKE_DIRECTORY ${stage}/${portable} ${OUTPUT_DIR})
file(COPY ${PROGRAM} ${CLI} ${ICON} DESTINATION ${stage})
configure_file(${windows}/README.txt.in ${stage}/README.txt @ONLY NEWLINE_STYLE CRLF)
# The licence with Windows line ends, so that Notepad of any age shows it.
configure_file(${SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
foreach(name IN ITEMS quenmarch.exe quenmarch-cli.exe LICENSE.txt README.txt)
  file(COPY ${stage}/${name} DESTINATION ${stage}/${portable})
endforeach()

execute_process(
  COMMAND ${WIXL} --arch x64 -D Version=${PROJECT_VERSION}
          -D ProductCode=${QUENMARCH_PRODUCT_CODE} -D Publisher=${QUENMARCH_PUBLISHER}
          -o ${OUTPUT_DIR}/${QUENMARCH_MSI_NAME} ${windows}/quenmarch.wxs
  WORKING_DIRECTORY ${stage}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wixl could not make ${QUENMARCH_MSI_NAME}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E tar cf ${OUTPUT_DIR}/${portable}.zip --format=zip ${portable}
  WORKING_DIRECTORY ${stage}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot make ${portable}.zip")
endif()

# The sums in sha256sum's format, so that `sha256sum -c SHA256SUMS` checks them.
set(sums "")
foreach(package IN ITEMS ${QUENMARCH_MSI_NAME} ${portable}.zip)
  file(SHA256 ${OUTPUT_DIR}/${package} sum)
  string(APPEND sums "${sum}  ${package}\n")
  if(package STREQUAL QUENMARCH_MSI_NAME)
    string(TOUPPER ${sum} QUENMARCH_MSI_SHA256)
  endif()
endforeach()
file(WRITE ${OUTPUT_DIR}/SHA256SUMS "${sums}")

# The winget manifests, laid out as the community repository has them.
set(manifests ${OUTPUT_DIR}/winget/manifests/q/Quenmarch/Quenmarch/${PROJECT_VERSION})
foreach(manifest IN ITEMS Quenmarch.Quenmarch Quenmarch.Quenmarch.installer
                          Quenmarch.Quenmarch.locale.en-US)
  configure_file(${windows}/winget/${manifest}.yaml.in ${manifests}/${manifest}.yaml @ONLY)
endforeach()
