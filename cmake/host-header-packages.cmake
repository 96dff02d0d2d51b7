# Package configs for the host's header-only libraries (nlohmann_json,
# CLI11, doctest), for a cross build of the check that finds them with
# -D<name>_DIR=<DIR>/packages/<name>. The headers are seen through a folder
# of links of their own, <DIR>/headers: the host's /usr/include must not
# come before the cross compiler's headers.
#
#   cmake -DDIR=<folder> -P cmake/host-header-packages.cmake
if(NOT DIR)
  message(FATAL_ERROR "host-header-packages.cmake: give the folder as -DDIR=...")
endif()
set(headers "${DIR}/headers")
set(packages "${DIR}/packages")
file(MAKE_DIRECTORY "${headers}")

# name|target|folder of /usr/include|prefix of its version macros|Debian package
set(libraries
  "nlohmann_json|nlohmann_json::nlohmann_json|nlohmann|NLOHMANN_JSON_VERSION|nlohmann-json3-dev"
  "CLI11|CLI11::CLI11|CLI|CLI11_VERSION|libcli11-dev"
  "doctest|doctest::doctest|doctest|DOCTEST_VERSION|doctest-dev")
foreach(library IN LISTS libraries)
  string(REPLACE "|" ";" library "${library}")
  list(GET library 0 name)
  list(GET library 1 target)
  list(GET library 2 folder)
  list(GET library 3 prefix)
  list(GET library 4 debian)
  set(source "/usr/include/${folder}")
  if(NOT IS_DIRECTORY "${source}")
    message(FATAL_ERROR "needs ${source} (Debian: ${debian})")
  endif()
  file(REMOVE "${headers}/${folder}")
  file(CREATE_LINK "${source}" "${headers}/${folder}" SYMBOLIC)

  # The version from the MAJOR, MINOR and PATCH macros of its headers.
  file(GLOB_RECURSE files "${source}/*")
  set(version "")
  foreach(part MAJOR MINOR PATCH)
    set(number "")
    foreach(file IN LISTS files)
      file(STRINGS "${file}" lines REGEX "define +${prefix}_${part} +[0-9]+")
      if(lines)
        list(GET lines 0 line)
        string(REGEX REPLACE ".*define +${prefix}_${part} +([0-9]+).*" "\\1" number "${line}")
        break()
      endif()
    endforeach()
    if(number STREQUAL "")
      message(FATAL_ERROR "no ${prefix}_${part} in ${source}")
    endif()
    list(APPEND version "${number}")
  endforeach()
  list(JOIN version "." version)

  # Written only where it changes, so that a build using it is not made
  # to configure again.
  file(CONFIGURE OUTPUT "${packages}/${name}/${name}Config.cmake" @ONLY CONTENT [[
if(NOT TARGET @target@)
  add_library(@target@ INTERFACE IMPORTED)
  set_target_properties(@target@ PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "@headers@")
endif()
]])
  file(CONFIGURE OUTPUT "${packages}/${name}/${name}ConfigVersion.cmake" @ONLY CONTENT [[
set(PACKAGE_VERSION "@version@")
string(REGEX MATCH "^[0-9]+" major "${PACKAGE_VERSION}")
if(PACKAGE_FIND_VERSION_MAJOR STREQUAL major AND PACKAGE_FIND_VERSION VERSION_LESS_EQUAL PACKAGE_VERSION)
  set(PACKAGE_VERSION_COMPATIBLE TRUE)
endif()
]])
endforeach()
