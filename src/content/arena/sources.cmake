target_sources(gl_content PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ArenaMap.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/ArenaScene.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/ArenaTemplates.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/ArenaWiring.cpp)
