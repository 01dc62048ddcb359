target_sources(gl_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CharacterStats.cpp)
