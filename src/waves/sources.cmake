target_sources(gl_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WaveManager.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/ItemSpawner.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/ItemLifeSpan.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/destroyafterseconds.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/RemoveChild.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/RemoveParent.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/ChosenWaveHandler.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/WaveHud.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/WaveSummary.cpp)
