target_sources(gl_content PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GalleryLayout.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/GalleryScene.cpp)
