target_sources(gl_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PlayerModel.cpp ${CMAKE_CURRENT_LIST_DIR}/DifficultyLevel.cpp ${CMAKE_CURRENT_LIST_DIR}/DebugScript.cpp)
