target_sources(gl_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AchievementManager.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/AchievementHandler.cpp)
