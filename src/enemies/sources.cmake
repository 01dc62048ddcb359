target_sources(gl_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Enemy.cpp)
target_sources(gl_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/attackPlayer.cpp)
