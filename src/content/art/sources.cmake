target_sources(gl_content PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Figure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Inmates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InmateArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnemyArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WeaponArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EffectArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TileArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Lettering.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteAtlas.cpp
)
