target_sources(gl_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CircleCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PolygonCollider2D.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChainCollider2D.cpp
)
