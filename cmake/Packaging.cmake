# What an installed program needs beside its binaries, and the Debian package
# that carries it all (cpack -G DEB, through scripts/package).

set(PELINOR_DATADIR ${CMAKE_INSTALL_DATADIR}/pelinor)
set(PELINOR_PACKAGING ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${PELINOR_PACKAGING}/org.arvelloggers.Pelinor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PELINOR_PACKAGING}/org.arvelloggers.Pelinor.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PELINOR_PACKAGING}/icons/pelinor.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PELINOR_PACKAGING}/icons/pelinor-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pelinor.png)
endforeach()
install(FILES ${PELINOR_PACKAGING}/completions/pelinor-cli ${PELINOR_PACKAGING}/completions/pelinor-sim
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The manual pages are made from the tools' own --help and --version, with the
# sections kept beside them in packaging/man, so they cannot drift apart.
foreach(tool pelinor-cli pelinor-sim)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${tool}.1)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:${tool}> -DNAME=${tool}
            -DSECTIONS=${PELINOR_PACKAGING}/man/${tool}.sections -DOUT=${page} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    COMMAND gzip -9nf ${page}
    DEPENDS ${tool} ${PELINOR_PACKAGING}/man/${tool}.sections ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    VERBATIM)
  list(APPEND pelinor_man_pages ${page}.gz)
endforeach()
# A page for the program itself, written by hand: it takes no options to speak of.
list(APPEND pelinor_man_pages ${CMAKE_CURRENT_BINARY_DIR}/man/pelinor.1.gz)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/pelinor.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
  COMMAND gzip -9n -c ${PELINOR_PACKAGING}/man/pelinor.1 > ${CMAKE_CURRENT_BINARY_DIR}/man/pelinor.1.gz
  DEPENDS ${PELINOR_PACKAGING}/man/pelinor.1
  VERBATIM)
add_custom_target(pelinor_man ALL DEPENDS ${pelinor_man_pages})
install(FILES ${pelinor_man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian wants the changelog of a native package and the copyright under the package's doc folder.
set(pelinor_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${pelinor_changelog}
  COMMAND gzip -9n -c ${PELINOR_PACKAGING}/changelog > ${pelinor_changelog}
  DEPENDS ${PELINOR_PACKAGING}/changelog
  VERBATIM)
add_custom_target(pelinor_changelog ALL DEPENDS ${pelinor_changelog})
install(FILES ${pelinor_changelog} ${PELINOR_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelinor)
set(CPACK_PACKAGE_VENDOR "Arvel Loggers")
set(CPACK_PACKAGE_CONTACT "Arvel Loggers <support@arvelloggers.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "setup utility for measuring transmitters")
set(CPACK_PACKAGE_DESCRIPTION
    "Identifies, configures, backs up, restores and calibrates temperature,\n humidity, pressure and CO2 transmitters on serial lines and networks.\n Includes the command-line tool pelinor-cli and the virtual sensor\n pelinor-sim.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://arvelloggers.example/pelinor")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR}/dist)
include(CPack)
