# Where an installation puts each part, and the Debian package CPack makes
# from it ("cmake --build build --target package", or scripts/package).
#
#   bin/vesk-hr, bin/vesk-cli
#   lib/vesk-hr/          the simulated instrument (found from bin/ as ../lib/vesk-hr)
#   share/vesk-hr/        the read-only data (system/), the manuals, the translations
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1, share/doc/vesk-hr
#
# The program finds its data relative to its own folder (global/Folders.h),
# so the same tree works under any prefix. On Windows the same rules give
# bin\VeskHR.exe, bin\vesk-cli.exe and TorvaneUSB.dll; a Windows Qt's
# windeployqt then adds Qt's libraries and plugins beside the executable.

set(VESK_PACKAGE_NAME vesk-hr)
set(VESK_APP_ID fr.taven.VeskHR)
set(VESK_SHARE_DEST share/vesk-hr)
set(VESK_DOC_DEST share/doc/vesk-hr)
set(VESK_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(VESK_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${VESK_PACKAGING_OUT})

# The changelog's latest entry must be this version: the version lives in
# project() only, and a release that forgets the changelog is stopped here.
file(STRINGS ${VESK_PACKAGING_DIR}/changelog VESK_CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT VESK_CHANGELOG_HEAD MATCHES "^${VESK_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${VESK_CHANGELOG_HEAD}\", "
                      "not an entry for version ${PROJECT_VERSION}: add one.")
endif()

# ---- programs and the instrument library -------------------------------------
install(TARGETS vesk-cli RUNTIME DESTINATION bin)
if(WIN32)
  install(TARGETS TorvaneUSB RUNTIME DESTINATION bin LIBRARY DESTINATION bin)
else()
  install(TARGETS TorvaneUSB LIBRARY DESTINATION lib/vesk-hr)
  # The simulated instrument reads its scene from system/ in its own folder.
  install(FILES ${VESK_SYSTEM_DIR}/simulator.ini DESTINATION lib/vesk-hr/system)
endif()
install(DIRECTORY ${VESK_SYSTEM_DIR}/ DESTINATION ${VESK_SHARE_DEST}/system
        FILES_MATCHING PATTERN "*.eta" PATTERN "*.ufs" PATTERN "*.lux" PATTERN "*.txt" PATTERN "*.bmp")

if(VESK_GUI AND TARGET VeskHR)
  install(TARGETS VeskHR RUNTIME DESTINATION bin)
  if(NOT WIN32)
    # The build keeps the name users of a portable copy know; installed, the
    # command is named as Debian names commands.
    install(CODE "file(RENAME \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/VeskHR\"
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/vesk-hr\")")
  endif()
  install(FILES ${VESK_RUNTIME_DIR}/Notice.pdf ${VESK_RUNTIME_DIR}/Notice.fr.pdf DESTINATION ${VESK_SHARE_DEST})
  install(DIRECTORY ${VESK_TRANSLATIONS_DIR}/ DESTINATION ${VESK_SHARE_DEST}/translations FILES_MATCHING PATTERN "*.qm")
endif()

# ---- desktop integration, manual pages, Debian documents (not for Windows) ------
if(NOT WIN32)
  install(FILES ${VESK_PACKAGING_DIR}/${VESK_APP_ID}.desktop DESTINATION share/applications)
  configure_file(${VESK_PACKAGING_DIR}/${VESK_APP_ID}.metainfo.xml ${VESK_PACKAGING_OUT}/${VESK_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${VESK_PACKAGING_OUT}/${VESK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
  install(FILES ${VESK_PACKAGING_DIR}/vesk-hr.svg DESTINATION share/icons/hicolor/scalable/apps)

  # Compressed as Debian wants them: gzip -9, no name or time inside.
  set(VESK_GZ_OUTPUTS)
  set(VESK_GZ_INPUTS)
  foreach(page vesk-hr.1 vesk-cli.1)
    configure_file(${VESK_PACKAGING_DIR}/${page} ${VESK_PACKAGING_OUT}/${page} @ONLY)
    list(APPEND VESK_GZ_INPUTS ${VESK_PACKAGING_OUT}/${page})
  endforeach()
  list(APPEND VESK_GZ_INPUTS ${VESK_PACKAGING_DIR}/changelog)
  foreach(input ${VESK_GZ_INPUTS})
    get_filename_component(name ${input} NAME)
    add_custom_command(OUTPUT ${VESK_PACKAGING_OUT}/${name}.gz
      COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${input} ${VESK_PACKAGING_OUT}/${name}.gz
      DEPENDS ${input} VERBATIM)
    list(APPEND VESK_GZ_OUTPUTS ${VESK_PACKAGING_OUT}/${name}.gz)
  endforeach()

  # PNG sizes of the icon for desktops that do not draw SVG.
  set(VESK_ICON_SIZES 16 32 48 64 128 256)
  find_program(VESK_RSVG rsvg-convert)
  set(VESK_ICON_OUTPUTS)
  if(VESK_RSVG)
    foreach(size ${VESK_ICON_SIZES})
      set(png ${VESK_PACKAGING_OUT}/icons/${size}x${size}/vesk-hr.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${VESK_PACKAGING_OUT}/icons/${size}x${size}
        COMMAND ${VESK_RSVG} -w ${size} -h ${size} -o ${png} ${VESK_PACKAGING_DIR}/vesk-hr.svg
        DEPENDS ${VESK_PACKAGING_DIR}/vesk-hr.svg VERBATIM)
      list(APPEND VESK_ICON_OUTPUTS ${png})
      install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
    endforeach()
  else()
    message(STATUS "rsvg-convert not found: the package gets the scalable icon only")
  endif()
  # A sample spectrum to try the command line on, measured on the simulated
  # instrument at build time.
  set(VESK_SAMPLE ${VESK_PACKAGING_OUT}/samples/spectrum.spd)
  add_custom_command(OUTPUT ${VESK_SAMPLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VESK_PACKAGING_OUT}/samples
    COMMAND ${CMAKE_COMMAND} -E env TORVANE_LIBRARY=$<TARGET_FILE:TorvaneUSB> TORVANE_SIM_REALTIME=0
            $<TARGET_FILE:vesk-cli> acquire --no-dark --average 4 ${VESK_SAMPLE}
    DEPENDS vesk-cli TorvaneUSB system_data
    COMMENT "Measuring the sample spectrum on the simulated instrument"
    VERBATIM)
  install(FILES ${VESK_SAMPLE} DESTINATION ${VESK_SHARE_DEST}/samples)
  add_custom_target(package_files ALL DEPENDS ${VESK_GZ_OUTPUTS} ${VESK_ICON_OUTPUTS} ${VESK_SAMPLE})

  install(FILES ${VESK_PACKAGING_OUT}/vesk-hr.1.gz ${VESK_PACKAGING_OUT}/vesk-cli.1.gz DESTINATION share/man/man1)
  install(FILES ${VESK_PACKAGING_DIR}/copyright ${VESK_PACKAGING_OUT}/changelog.gz DESTINATION ${VESK_DOC_DEST})
endif()

# ---- the Debian package --------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VESK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "VESK HR maintainers <maintainers@users.noreply.c-seed-abf84d05.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "measure, show and store the spectra of a USB spectrometer")
# The summary is the synopsis; CPack indents these lines itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "VESK HR drives a USB spectrometer with a 2048-pixel linear sensor covering
the visible range: live spectra with stored curves, transmission and
absorbance against a blank, kinetic series shown as a 3D waterfall and a
colour map, a Beer-Lambert concentration mode, wavelength calibration,
colorimetry of a light source, its own files, exports and printing. The
package holds the program, the command line vesk-cli and a simulated
instrument, used when no other instrument library is named.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies from the shared libraries the binaries link.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
