# Every source of this folder belongs to the platform library.
file(GLOB _gl_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(gl_platform PRIVATE ${_gl_sources})
