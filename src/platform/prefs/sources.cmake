target_sources(gl_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Preferences.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/AtomicFile.cpp)
