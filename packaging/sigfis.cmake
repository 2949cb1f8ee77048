# What the installed program is: the two programs in bin/, the files it reads under share/sigfis/
# (database scripts, the court's sample tables, the manual), its desktop entry, icon and man page.
# scripts/deb turns `cmake --install` of this into a Debian package.
install(TARGETS sigfis RUNTIME DESTINATION bin)
if(TARGET sigfis_desktop)
  install(TARGETS sigfis_desktop RUNTIME DESTINATION bin)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/db/schema.sql DESTINATION share/sigfis/db)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/db/demo ${CMAKE_SOURCE_DIR}/db/tabdef DESTINATION share/sigfis/db)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/manual/ DESTINATION share/sigfis/manual
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/sigfis.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/sigfis.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/sigfis.1 DESTINATION share/man/man1)
