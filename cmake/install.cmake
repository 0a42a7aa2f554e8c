# What `cmake --install` puts where. The program finds its sample, which a
# new calendar folder is filled with, as ../share/hiyomi beside bin/.
include(GNUInstallDirs)

set(HIYOMI_APP_ID io.github.hiyomi.Hiyomi)
set(hiyomi_data ${CMAKE_INSTALL_DATADIR}/hiyomi)

install(TARGETS hiyomi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES res/desktop/${HIYOMI_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES res/desktop/${HIYOMI_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES res/icons/hiyomi-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${HIYOMI_APP_ID}.png)
endforeach()
install(FILES res/icons/hiyomi.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${HIYOMI_APP_ID}.svg)

# The man page is installed gzipped, as Debian wants it: at the highest
# level and without the file's name and time, so that a build gives the same
# bytes each time.
configure_file(res/hiyomi.1.in ${PROJECT_BINARY_DIR}/hiyomi.1 @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/hiyomi.1.gz
  COMMAND gzip -9 -n -k -f ${PROJECT_BINARY_DIR}/hiyomi.1
  DEPENDS ${PROJECT_BINARY_DIR}/hiyomi.1
  VERBATIM)
add_custom_target(hiyomi_man_page ALL DEPENDS ${PROJECT_BINARY_DIR}/hiyomi.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/hiyomi.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES res/hiyomi-completion.bash
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
  RENAME hiyomi)

# The sample: the same parts that src/folder/sample_folder.cpp copies.
install(DIRECTORY sample/config sample/pictures DESTINATION ${hiyomi_data})
install(FILES sample/Html/print01.html sample/Html/print01.css DESTINATION ${hiyomi_data}/Html)
install(FILES sample/anniversaries.txt sample/family.ics sample/manual.html DESTINATION ${hiyomi_data})
install(DIRECTORY sample/manual/ DESTINATION ${hiyomi_data}/manual FILES_MATCHING PATTERN "*.png")
