# Installing and packaging: the version header, what `cmake --install` puts where, the menu
# icons drawn at build time, the manual pages, and the Debian package made by CPack.
include(GNUInstallDirs)

set(PLANT_BREEDER_DATA_DIR ${CMAKE_INSTALL_DATADIR}/plant-breeder)
set(PLANT_BREEDER_FULL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/plant-breeder)
file(RELATIVE_PATH PLANT_BREEDER_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${PLANT_BREEDER_FULL_DATA_DIR})

# The version is set once, in project(); both programs read it from this header.
set(GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in ${GENERATED_DIR}/build_info.h @ONLY)
target_include_directories(shell PUBLIC ${GENERATED_DIR})
target_include_directories(plant-tool PRIVATE ${GENERATED_DIR})

# Menu icons, drawn like the title picture by the plant code, written by plant-tool's PNG writer.
add_executable(make-icon tools/make_icon.cpp tools/plant_tool/png_writer.cpp
                         tools/plant_tool/output_file.cpp tools/plant_tool/save_files.cpp)
target_include_directories(make-icon PRIVATE tools/plant_tool src/history)
target_link_libraries(make-icon PRIVATE plantcore PkgConfig::PNG)
set(ICON_SIZES 48 128 256)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/plant-breeder.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND make-icon ${size} ${icon}
    DEPENDS make-icon
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND ICON_FILES ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons ALL DEPENDS ${ICON_FILES})

# Manual pages and the menu entry, with the version filled in.
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
configure_file(${CMAKE_CURRENT_LIST_DIR}/plant-breeder.6.in ${MAN_DIR}/plant-breeder.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/plant-tool.1.in ${MAN_DIR}/plant-tool.1 @ONLY)

install(TARGETS plant-breeder plant-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/Title.tga DESTINATION ${PLANT_BREEDER_DATA_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/plant-breeder.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MAN_DIR}/plant-breeder.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MAN_DIR}/plant-tool.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The README's pictures, so its links work where it is installed.
install(FILES docs/tray-view.png docs/enlarged-view.png docs/sheet.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The Debian package: `cmake --build build --target package` leaves
# build/plant-breeder_VERSION_ARCH.deb, its Depends worked out from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plant-breeder)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The plant-breeder developers <plant-breeder@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive breeder of procedurally grown plants")
# The long description's lines are kept as they are: each becomes one line of the control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Ten trays of 70 plants, each grown from a genome of 64 chromosomes and drawn\n"
  "as a branching figure. Mark two parents and breed them into a tray, copy and\n"
  "paste plants between trays, refill a tray with random plants, and look at one\n"
  "plant enlarged over the whole screen, zooming in by dragging a rectangle. The\n"
  "trays are kept between runs; started from the desktop's menu, the program keeps\n"
  "them in ~/.local/share/plant-breeder.\n"
  "\n"
  "The package also holds plant-tool, which turns tray files into PNG pictures and\n"
  "tells what a tray file holds, without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
