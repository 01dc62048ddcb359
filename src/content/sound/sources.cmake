target_sources(gl_content PRIVATE ${CMAKE_CURRENT_LIST_DIR}/GameSoundList.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/MusicSequencer.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/Songs.cpp)
