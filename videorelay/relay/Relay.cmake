# The relay's room client and bridge (windows build), linked into camroom and its tests.
add_library(videorelay_relay STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AnyChatCore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChatRoomClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CopyDataEventSender.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoChatBridge.cpp)
target_include_directories(videorelay_relay PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(videorelay_relay PUBLIC videorelay_protocol anychat user32 kernel32)
suite_gbk_text(videorelay_relay)

suite_add_test(videorelay_relay_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ChatRoomClientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VideoChatBridgeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CopyDataEventSenderTest.cpp
  LIBRARIES videorelay_relay wintest
  TIMEOUT 120)
set_target_properties(videorelay_relay_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/camroom)
