target_sources(gl_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/AudioService.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/SoundSynth.cpp)
