# zenthoria_wayland_protocol(TARGET XML): an object library TARGET holding the client code that
# wayland-scanner writes for the protocol described in XML. Linking TARGET brings that code and
# the folder of its header, named after XML (foo.xml gives foo.h).
function(zenthoria_wayland_protocol target xml)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(ZenthoriaWaylandClient REQUIRED IMPORTED_TARGET wayland-client)
  find_program(ZENTHORIA_WAYLAND_SCANNER wayland-scanner REQUIRED)
  get_filename_component(name ${xml} NAME_WE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  add_custom_command(
    OUTPUT ${generated}/${name}.h ${generated}/${name}.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND ${ZENTHORIA_WAYLAND_SCANNER} client-header ${xml} ${generated}/${name}.h
    COMMAND ${ZENTHORIA_WAYLAND_SCANNER} private-code ${xml} ${generated}/${name}.c
    DEPENDS ${xml})
  # The scanner's C code is built as it comes, without the project's warnings.
  add_library(${target} OBJECT ${generated}/${name}.c ${generated}/${name}.h)
  target_include_directories(${target} PUBLIC ${generated})
  target_link_libraries(${target} PUBLIC PkgConfig::ZenthoriaWaylandClient)
endfunction()
