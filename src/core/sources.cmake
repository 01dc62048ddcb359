target_sources(gl_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ObjectPool.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/DontDestroy.cpp)
