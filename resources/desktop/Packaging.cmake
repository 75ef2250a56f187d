# The Debian package, made by `cpack -G DEB` in the build folder. Its Depends
# are the shared libraries the program links, found by dpkg-shlibdeps, and
# the run-time section of scripts/packages.txt: the plugins, drivers and
# fonts that the program loads without linking them.

file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/packages.txt package_lines)
set(run_time_packages)
set(section "")
foreach(line IN LISTS package_lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^\\[(.*)\\]$")
    set(section ${CMAKE_MATCH_1})
  elseif(section STREQUAL "run" AND line AND NOT line MATCHES "^#")
    list(APPEND run_time_packages ${line})
  endif()
endforeach()
list(JOIN run_time_packages ", " run_time_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marlune)
set(CPACK_PACKAGE_VENDOR "Marlune developers")
set(CPACK_PACKAGE_CONTACT "Marlune developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen 3D aquarium and XScreenSaver hack")
# The long description, under the summary that CPack puts above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Up to fourteen fish of fourteen species swim, bend, wave their fins and
avoid each other in front of a rippling underwater picture. A toolbar lets
you feed, touch and zoom the fish, choose them, play your own music and show
your own pictures. It also runs as a hack of XScreenSaver.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The one component every file belongs to, named, so that packing writes
# install_manifest_Unspecified.txt and leaves install_manifest.txt to the
# real install that uninstalling reads.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${run_time_depends}")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver")
include(CPack)
