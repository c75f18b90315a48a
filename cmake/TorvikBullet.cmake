# CMake's FindBullet gives variables only. The libraries the engine uses are wrapped in one
# imported target, so that the exported targets name it rather than this machine's paths.
if(NOT TARGET Torvik::Bullet)
  add_library(Torvik::Bullet INTERFACE IMPORTED)
  set_target_properties(Torvik::Bullet PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES "${BULLET_DYNAMICS_LIBRARY};${BULLET_COLLISION_LIBRARY};${BULLET_MATH_LIBRARY}")
endif()
