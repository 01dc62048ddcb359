target_sources(gl_content PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FrameCounterLabel.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/UiTestScene.cpp)
