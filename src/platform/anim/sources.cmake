target_sources(gl_platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/AnimationClip.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/AnimatorController.cpp)
