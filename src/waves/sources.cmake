# Every source of this folder belongs to the game library.
file(GLOB _gl_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(gl_game PRIVATE ${_gl_sources})
