# Every source of this folder belongs to the content library.
file(GLOB _gl_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(gl_content PRIVATE ${_gl_sources})
