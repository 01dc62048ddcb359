target_sources(gl_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Adverts.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/GameServices.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/OutsideServices.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ReplyQueue.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/ShareSheet.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/WebBrowser.cpp)
