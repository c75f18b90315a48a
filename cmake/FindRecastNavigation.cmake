# Finds Recast and Detour, which ship no CMake package, and gives them imported targets:
#   RecastNavigation::Recast       nav mesh building
#   RecastNavigation::Detour       nav mesh queries
#   RecastNavigation::DetourCrowd  crowds of agents (links Detour)
# Their headers include each other without the folder, so the folder itself is the include path.
find_path(RecastNavigation_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
find_library(RecastNavigation_Recast_LIBRARY Recast)
find_library(RecastNavigation_Detour_LIBRARY Detour)
find_library(RecastNavigation_DetourCrowd_LIBRARY DetourCrowd)
mark_as_advanced(RecastNavigation_INCLUDE_DIR RecastNavigation_Recast_LIBRARY
                 RecastNavigation_Detour_LIBRARY RecastNavigation_DetourCrowd_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(RecastNavigation
  REQUIRED_VARS RecastNavigation_Recast_LIBRARY RecastNavigation_Detour_LIBRARY
                RecastNavigation_DetourCrowd_LIBRARY RecastNavigation_INCLUDE_DIR)

if(RecastNavigation_FOUND)
  foreach(library IN ITEMS Recast Detour DetourCrowd)
    if(NOT TARGET RecastNavigation::${library})
      add_library(RecastNavigation::${library} UNKNOWN IMPORTED)
      set_target_properties(RecastNavigation::${library} PROPERTIES
        IMPORTED_LOCATION "${RecastNavigation_${library}_LIBRARY}"
        INTERFACE_INCLUDE_DIRECTORIES "${RecastNavigation_INCLUDE_DIR}")
      if(library STREQUAL "DetourCrowd")
        set_property(TARGET RecastNavigation::DetourCrowd PROPERTY INTERFACE_LINK_LIBRARIES
                     RecastNavigation::Detour)
      endif()
    endif()
  endforeach()
endif()
