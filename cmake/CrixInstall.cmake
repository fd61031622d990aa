# Installing: cmake --install <build> --prefix <folder> lays the program out
# as the build tree has it, which is what the program looks for at run time:
#
#   bin/crix                        the program
#   lib/lib*.so                     its libraries (found through $ORIGIN/../lib)
#   share/crix/                     its data folder (help, appendices, narration,
#                                   the delivered plan database, dictionaries)
#   share/applications/crix.desktop the desktop menus' entry
#   share/icons/hicolor/*/apps/     the icon in the sizes the menus use
#
# The program works its data folder out from where it is started
# (bin/../share/crix), so the prefix can be moved as a whole.

install(TARGETS crix RUNTIME DESTINATION bin)
# Every library the program links or opens (not the guided analysis's library
# form, which nothing loads: the program has those sources compiled in).
install(TARGETS crixcore crixgui CRIX2 crixpdfkit crixpdfview crixmedia crixprint crixhunspell
                crix_part1 crix_part3 crix_part4 crix_part5
        LIBRARY DESTINATION lib)
# The data folder of the build tree, less the error log a run from the build
# tree may have written there.
install(DIRECTORY ${CRIX_SHARE_DIR}/ DESTINATION share/crix
        PATTERN logs EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/crix.desktop DESTINATION share/applications)
foreach(size IN LISTS CRIX_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/share/icons/hicolor/${size}x${size}/apps/crix.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/crix.svg DESTINATION share/icons/hicolor/scalable/apps)
