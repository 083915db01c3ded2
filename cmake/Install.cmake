# The programs find share/bramble beside their own folder. The one absolute path in it, the address of the bundle
# manifest, names the build folder, so it is written again for the prefix that the game is installed to.
install(TARGETS bramble bramble-sandbox RUNTIME DESTINATION bin)
if(BRAMBLE_LIBRARY_KIND STREQUAL SHARED)
    install(TARGETS bramble_foundation bramble_proto bramble_system bramble_rules bramble_stage bramble_game
        LIBRARY DESTINATION lib)
endif()
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/bramble DESTINATION share)
install(FILES ${CMAKE_BINARY_DIR}/share/bramble/pictures/icon.png DESTINATION share/icons/hicolor/256x256/apps RENAME bramble.png)
install(FILES assets/desktop/bramble.desktop DESTINATION share/applications)
install(CODE [[
    set(environment "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/bramble/envconfig.json")
    file(READ "${environment}" text)
    string(JSON built ERROR_VARIABLE unset GET "${text}" assetBundle)
    if(built MATCHES "^file://.*/share/bramble/bundles/manifest.json$")
        string(REPLACE "%" "%25" prefix "${CMAKE_INSTALL_PREFIX}")
        string(REPLACE " " "%20" prefix "${prefix}")
        string(JSON text SET "${text}" assetBundle "\"file://${prefix}/share/bramble/bundles/manifest.json\"")
        file(WRITE "${environment}" "${text}\n")
    endif()
]])
