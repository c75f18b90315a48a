# The installed package: the exported libraries, their public headers, and a config that finds
# again exactly the dependencies of the libraries it exports.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TORVIK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Torvik)

# Finds a dependency of an exported library now, and again wherever the package is used.
# Call it next to the library that needs it, so a library that is not built asks for nothing.
# A macro, so that the variables a find module sets (Bullet's) reach the caller.
macro(torvik_dependency)
  find_package(${ARGV} REQUIRED)
  string(REPLACE ";" " " _torvik_arguments "${ARGV}")
  set_property(GLOBAL APPEND PROPERTY TORVIK_PACKAGE_DEPENDENCIES "find_dependency(${_torvik_arguments})")
  unset(_torvik_arguments)
endmacro()

function(torvik_export target)
  set_property(GLOBAL APPEND PROPERTY TORVIK_PACKAGE_TARGETS ${target})
endfunction()

function(torvik_install_package)
  if(NOT TORVIK_INSTALL)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY TORVIK_PACKAGE_TARGETS)
  get_property(dependencies GLOBAL PROPERTY TORVIK_PACKAGE_DEPENDENCIES)
  list(JOIN dependencies "\n" TORVIK_FIND_DEPENDENCIES)

  install(TARGETS ${targets} EXPORT TorvikTargets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
          FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/torvik)
  install(EXPORT TorvikTargets NAMESPACE Torvik:: DESTINATION ${TORVIK_INSTALL_CMAKEDIR})

  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TorvikConfig.cmake.in
                                ${PROJECT_BINARY_DIR}/TorvikConfig.cmake
                                INSTALL_DESTINATION ${TORVIK_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/TorvikConfigVersion.cmake
                                   COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/TorvikConfig.cmake ${PROJECT_BINARY_DIR}/TorvikConfigVersion.cmake
                ${PROJECT_SOURCE_DIR}/cmake/FindRecastNavigation.cmake
                ${PROJECT_SOURCE_DIR}/cmake/FindEpoxy.cmake
                ${PROJECT_SOURCE_DIR}/cmake/TorvikBullet.cmake
          DESTINATION ${TORVIK_INSTALL_CMAKEDIR})
endfunction()
