# The programs find share/bramble beside their own folder, so the installed tree can be moved as a whole.
install(TARGETS bramble bramble-sandbox RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/bramble DESTINATION share)
install(FILES ${CMAKE_BINARY_DIR}/share/bramble/pictures/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME bramble.png)
install(FILES assets/desktop/bramble.desktop DESTINATION share/applications)
