target_sources(gl_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CameraAspectRatio.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/FollowObject.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/PresentationStatics.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/Shake.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/SpriteRendererCheck.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderingOrderSystem.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/Tile.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/TileMap.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/Util_TTFDisableBilinearFilter.cpp)
