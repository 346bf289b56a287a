# Where `cmake --install` and the package put each part; the version header names the data
# folder as plant-breeder finds it from where it is installed.
include(GNUInstallDirs)

# plant-breeder is a game, and Debian keeps games in /usr/games; plant-tool, a plain command,
# goes with the others in bin/.
set(PLANT_BREEDER_GAMES_DIR games CACHE STRING
    "Where plant-breeder is installed: a folder under the prefix, or an absolute path")
if(IS_ABSOLUTE ${PLANT_BREEDER_GAMES_DIR})
  set(PLANT_BREEDER_FULL_GAMES_DIR ${PLANT_BREEDER_GAMES_DIR})
else()
  set(PLANT_BREEDER_FULL_GAMES_DIR ${CMAKE_INSTALL_PREFIX}/${PLANT_BREEDER_GAMES_DIR})
endif()
set(PLANT_BREEDER_DATA_DIR ${CMAKE_INSTALL_DATADIR}/plant-breeder)
set(PLANT_BREEDER_FULL_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/plant-breeder)
file(RELATIVE_PATH PLANT_BREEDER_DATA_FROM_GAMES_DIR ${PLANT_BREEDER_FULL_GAMES_DIR}
     ${PLANT_BREEDER_FULL_DATA_DIR})
set(PLANT_BREEDER_MAINTAINER "The plant-breeder developers <plant-breeder@example.org>")
