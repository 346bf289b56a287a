# Installing and packaging: the hardening of the installed programs, what
# `cmake --install` puts where, the menu icons drawn at build time, the compressed manual
# pages and changelog, and the Debian package made by CPack.
# Debian's hardening for the installed programs, on the libraries they are made of too: libc
# calls checked where the compiler knows the buffer sizes (which needs optimisation), and
# the table of library addresses made read-only once the program has started. The sanitizer
# build has checks of its own, which the fortified calls would hide.
if(NOT PLANT_BREEDER_SANITIZE)
  set(OPTIMISED_BUILD $<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>)
  foreach(target plants trays history shell plant_tool plant-breeder plant-tool)
    target_compile_definitions(${target} PRIVATE $<${OPTIMISED_BUILD}:_FORTIFY_SOURCE=2>)
  endforeach()
  target_link_options(plant-breeder PRIVATE -Wl,-z,relro,-z,now)
  target_link_options(plant-tool PRIVATE -Wl,-z,relro,-z,now)
endif()

# Menu icons, drawn like the title picture by the plant code, written by plant-tool's PNG
# writer through the atomic writer.
add_executable(make-icon generators/make_icon.cpp)
target_link_libraries(make-icon PRIVATE plant_tool)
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

# Manual pages with the version filled in, and the history of changes in Debian's changelog
# format, all compressed as Debian wants them; gzip -n leaves out the name and the time, so
# the same source gives the same bytes.
find_program(GZIP gzip)
find_program(BASH bash)
if(NOT GZIP OR NOT BASH)
  message(FATAL_ERROR "gzip and bash are needed to build the manual pages and the changelog")
endif()
set(MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(DOCUMENT_FILES)
foreach(page plant-breeder.6 plant-tool.1)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page}.in ${MAN_DIR}/${page} @ONLY)
  add_custom_command(
    OUTPUT ${MAN_DIR}/${page}.gz
    COMMAND ${GZIP} -9nkf ${MAN_DIR}/${page}
    DEPENDS ${MAN_DIR}/${page}
    COMMENT "Compressing the manual page ${page}"
    VERBATIM)
  list(APPEND DOCUMENT_FILES ${MAN_DIR}/${page}.gz)
endforeach()
set(CHANGELOG ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${CHANGELOG}
  COMMAND ${BASH} ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          plant-breeder ${PROJECT_VERSION} ${PLANT_BREEDER_MAINTAINER} ${CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/debian_changelog.sh
  COMMENT "Writing changelog.gz from CHANGELOG.md"
  VERBATIM)
list(APPEND DOCUMENT_FILES ${CHANGELOG})
add_custom_target(documents ALL DEPENDS ${DOCUMENT_FILES})

install(TARGETS plant-breeder RUNTIME DESTINATION ${PLANT_BREEDER_GAMES_DIR})
install(TARGETS plant-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compiler's notes, as Debian's own
# packaging tools do.
install(CODE "set(noted_programs ${PLANT_BREEDER_GAMES_DIR}/plant-breeder
                                 ${CMAKE_INSTALL_BINDIR}/plant-tool)
              set(strip_program \"${CMAKE_STRIP}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP AND strip_program)
    foreach(program IN LISTS noted_programs)
      if(NOT IS_ABSOLUTE "${program}")
        set(program "${CMAKE_INSTALL_PREFIX}/${program}")
      endif()
      execute_process(COMMAND "${strip_program}" --remove-section=.comment
                              --remove-section=.note "$ENV{DESTDIR}${program}"
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "could not strip the notes from ${program}")
      endif()
    endforeach()
  endif()]])
install(FILES ${CMAKE_BINARY_DIR}/Title.tga DESTINATION ${PLANT_BREEDER_DATA_DIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/plant-breeder.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MAN_DIR}/plant-breeder.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${MAN_DIR}/plant-tool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md ${CMAKE_CURRENT_LIST_DIR}/copyright ${CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# lintian's notes on what this package does on purpose, with the reasons.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME plant-breeder)
# The README's pictures, so its links work where it is installed.
install(FILES docs/tray-view.png docs/enlarged-view.png docs/sheet.png docs/help-screen.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The Debian package: `cmake --build build --target package` leaves
# build/plant-breeder_VERSION_ARCH.deb, its Depends worked out from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plant-breeder)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PLANT_BREEDER_MAINTAINER})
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
# Xlib, which the library's own X connection loads, is named at the lowest version its
# packages name; the clipboard's xcb and the rest are worked out from the programs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6 (>= 2:1.6.0)")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
