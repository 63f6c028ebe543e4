# Installing and packaging the program: bin/glidefall, its data in
# share/glidefall/data (found from the program's own folder at run time), a
# desktop entry and an icon the game renders of its character.

include(GNUInstallDirs)

# The icon: the program draws its character under a virtual display when
# there is no real one.
find_program(XVFB_RUN xvfb-run)
set(icon_png ${CMAKE_BINARY_DIR}/glidefall.png)
set(icon_command $<TARGET_FILE:glidefall> --icon ${icon_png} --data-dir ${CMAKE_BINARY_DIR}/icon-data)
if(XVFB_RUN)
  set(icon_command ${XVFB_RUN} -a -s "-screen 0 640x480x24" ${icon_command})
endif()
if(GLIDEFALL_SANITIZE)
  # The GL driver and the display libraries keep memory to the end; that is not ours to judge.
  set(icon_command ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${icon_command})
endif()
add_custom_command(OUTPUT ${icon_png}
  COMMAND ${icon_command}
  DEPENDS glidefall glidefall_data
  COMMENT "Rendering the icon from the character")
add_custom_target(glidefall_icon ALL DEPENDS ${icon_png})

install(TARGETS glidefall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data DESTINATION ${CMAKE_INSTALL_DATADIR}/glidefall)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/glidefall.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

# cpack -G DEB: library dependencies from the program's own links; the GL
# driver is loaded at run time and the UI font is read from a font package.
set(CPACK_PACKAGE_NAME glidefall)
set(CPACK_PACKAGE_VENDOR "Glidefall")
set(CPACK_PACKAGE_CONTACT "Glidefall developers <glidefall@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-thumb 3D gliding game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri | libgl1-amber-dri, fonts-roboto | fonts-dejavu-core")
include(CPack)

add_test(NAME Install.RunsFromAnyFolderWithItsData
  COMMAND bash ${CMAKE_SOURCE_DIR}/app/tests/InstalledProgramTest.sh ${CMAKE_BINARY_DIR})
