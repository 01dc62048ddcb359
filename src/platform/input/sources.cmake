target_sources(gl_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Input.cpp)
