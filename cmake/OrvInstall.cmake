# Install rules and the Debian packages.
#
# The programs find what they load beside their own executable, so the
# installed program folder keeps the layout of build/bin: the programs,
# libVELMLIB.so, the language files, the module lists and Devices/ lie
# together in <prefix>/lib/orvantium/, read-only; <prefix>/bin holds links
# to the programs (a program run through its link still resolves its own
# folder, as /proc/self/exe names the target). Nothing the programs write
# lies under the prefix: the engine's services keep their data in
# /var/lib/orvantium/, the users theirs under their XDG folders.
#
# Two components, one package each: "engine" (compiler, engine, link
# programs, tools, service units: all a central without a desktop needs)
# and "gui" (the graphical programs, the communication library they load,
# the module catalogue, the location files, desktop entries and icons).
include(GNUInstallDirs)

set(ORV_INSTALL_PROGRAM_DIR "lib/orvantium" CACHE STRING
    "Program folder below the install prefix")
set(ORV_INSTALL_UNIT_DIR "lib/systemd/system" CACHE STRING
    "systemd system units below the install prefix")
set(ORV_PACKAGE_VERSION "1.0.0" CACHE STRING "Version of the Debian packages")
set(ORV_INSTALL_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/orvantium")

set(orv_engine_programs OVCompile Taskrunner ShellyLink Fhz2000Link Fhz1xxxLink kvrcat kexdump)
set(orv_gui_programs Orvantium Panorel RadioConf TaskrunnerWin OVTKUpdate OVUniUpdate)

# Each program into the program folder, with its link in bin/.
function(orv_install_programs component)
  foreach(program IN LISTS ARGN)
    if(NOT TARGET ${program})
      continue()
    endif()
    install(TARGETS ${program} RUNTIME DESTINATION ${ORV_INSTALL_PROGRAM_DIR} COMPONENT ${component})
    install(CODE "
      set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
           \"\${CMAKE_INSTALL_PREFIX}/${ORV_INSTALL_PROGRAM_DIR}/${program}\")
      file(MAKE_DIRECTORY \"\${bin}\")
      message(STATUS \"Installing link: \${bin}/${program} -> \${target}\")
      file(CREATE_LINK \"\${target}\" \"\${bin}/${program}\" SYMBOLIC)"
      COMPONENT ${component})
  endforeach()
endfunction()

orv_install_programs(engine ${orv_engine_programs})
orv_install_programs(gui ${orv_gui_programs})

# The language files the compiler reads.
foreach(name CompLang1 CompLang2 CompLang3 CompLangKeys)
  install(FILES ${ORV_LANG_DIR}/${name}.KVR DESTINATION ${ORV_INSTALL_PROGRAM_DIR} COMPONENT engine)
endforeach()

if(ORV_GUI)
  install(TARGETS VELMLIB LIBRARY DESTINATION ${ORV_INSTALL_PROGRAM_DIR} COMPONENT gui)
  # The module catalogue: the module and device lists, and Devices/.
  foreach(list MOD6000 MOD2000 MOD1000 MODEXT DEV6000 DEV2000 DEV1000 DEV14000 DEV20000)
    install(FILES ${ORV_PROGRAM_DIR}/${list}.KVR DESTINATION ${ORV_INSTALL_PROGRAM_DIR} COMPONENT gui)
  endforeach()
  # Devices/ as the build copies it from the sources, without what an older
  # build left there.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/configurator/hardware/data/Devices
          DESTINATION ${ORV_INSTALL_PROGRAM_DIR} COMPONENT gui)
  # The location files of the countries.
  foreach(country DE AT CH)
    install(FILES ${ORV_PROGRAM_DIR}/GEOPOS${country}.DAT DESTINATION ${ORV_INSTALL_PROGRAM_DIR} COMPONENT gui)
  endforeach()

  add_subdirectory(${CMAKE_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)
  file(GLOB orv_desktop_entries ${CMAKE_SOURCE_DIR}/packaging/desktop/*.desktop)
  install(FILES ${orv_desktop_entries} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT gui)
  foreach(size 16 32 48 64)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/icons/${size}/orvantium.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT gui)
  endforeach()
endif()

# The service units name the programs by their links; the paths are those
# of the prefix installed into (cpack installs into /usr).
set(orv_units Taskrunner ShellyLink Fhz2000Link Fhz1xxxLink)
foreach(unit IN LISTS orv_units)
  set(in ${CMAKE_SOURCE_DIR}/packaging/systemd/${unit}.service.in)
  set(out ${CMAKE_BINARY_DIR}/packaging/systemd/${unit}.service)
  install(CODE "
    set(ORV_BIN_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(ORV_DOC_DIR \"\${CMAKE_INSTALL_PREFIX}/${ORV_INSTALL_DOC_DIR}\")
    configure_file(\"${in}\" \"${out}\" @ONLY)"
    COMPONENT engine)
  install(FILES ${out} DESTINATION ${ORV_INSTALL_UNIT_DIR} COMPONENT engine)
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${ORV_INSTALL_DOC_DIR} COMPONENT engine)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/house DESTINATION ${ORV_INSTALL_DOC_DIR}/examples
        COMPONENT engine)

# The installed layout, checked in a scratch root.
if(ORV_TESTS)
  find_program(ORV_DESKTOP_FILE_VALIDATE desktop-file-validate)
  set(validate "")
  if(ORV_DESKTOP_FILE_VALIDATE)
    set(validate -DVALIDATE=${ORV_DESKTOP_FILE_VALIDATE})
  endif()
  add_test(NAME install_layout
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}
      -DOUT=${CMAKE_BINARY_DIR}/install-check -DGUI=${ORV_GUI} ${validate}
      -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)
endif()

# Everything the packages hold, built: scripts/package-check builds this.
set(orv_install_content compiler_lang)
foreach(program IN LISTS orv_engine_programs orv_gui_programs)
  if(TARGET ${program})
    list(APPEND orv_install_content ${program})
  endif()
endforeach()
if(ORV_GUI)
  list(APPEND orv_install_content VELMLIB hardware_catalog_data shell_geo_data program_icons)
endif()
add_custom_target(install_content DEPENDS ${orv_install_content})

# cpack -G DEB in the build folder: orvantium and orvantium-gui.
set(CPACK_PACKAGE_NAME orvantium)
set(CPACK_PACKAGE_VENDOR "Velmorandi")
set(CPACK_PACKAGE_VERSION "${ORV_PACKAGE_VERSION}")
set(CPACK_PACKAGE_CONTACT "Orvantium <orvantium@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_ENGINE_PACKAGE_NAME orvantium)
set(CPACK_DEBIAN_ENGINE_PACKAGE_DEPENDS adduser)
set(CPACK_DEBIAN_ENGINE_PACKAGE_SUGGESTS mosquitto-clients)
set(CPACK_DEBIAN_ENGINE_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/packaging/debian/postinst ${CMAKE_SOURCE_DIR}/packaging/debian/prerm
    ${CMAKE_SOURCE_DIR}/packaging/debian/postrm)
set(CPACK_DEBIAN_GUI_PACKAGE_NAME orvantium-gui)
set(CPACK_DEBIAN_GUI_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-speech-flite-plugin")
set(CPACK_DEBIAN_GUI_PACKAGE_SUGGESTS putty-tools)
set(CPACK_COMPONENTS_ALL engine)
if(ORV_GUI)
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
include(CPack)
cpack_add_component(engine DISPLAY_NAME "Engine"
  DESCRIPTION "Home automation: compiler, engine and link programs
OVCompile compiles a house written in German statements, Taskrunner runs
it and talks XML-RPC to HomeMatic centrals, the link programs and the
visualisation clients. ShellyLink, Fhz2000Link and Fhz1xxxLink connect
Shelly devices and FHZ units. With systemd units for a central without a
desktop.")
cpack_add_component(gui DISPLAY_NAME "Graphical programs" DEPENDS engine
  DESCRIPTION "Home automation: configuration program and visualisation
Orvantium, the configuration program (house, devices, macros, views),
Panorel, the visualisation client, RadioConf, TaskrunnerWin and the
updaters.")
