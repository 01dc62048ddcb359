target_sources(gl_content PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ContentData.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/ContentFile.cpp)
# The shipped tables; loadContent() takes another folder for tests and tools.
target_compile_definitions(gl_content PRIVATE GL_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
