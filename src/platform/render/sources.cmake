target_sources(gl_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/Material.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/RenderBackend.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/RenderService.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/SpritePass.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/SpriteRenderer.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp)
