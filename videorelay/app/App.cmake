# camroom.exe: the relay window over the MFC-style library, beside the stand-in SDK it imports.
suite_asset(camroom_icon OUTPUT camroom.ico KIND icon ARGS --text 视 --fill 2E7DBE)
add_executable(camroom WIN32
  ${CMAKE_CURRENT_LIST_DIR}/AboutDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoChatApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoChatDlg.cpp)
target_include_directories(camroom PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(camroom PRIVATE videorelay_relay mfc comctl32)
suite_gbk_text(camroom)
suite_add_resources(camroom ${CMAKE_CURRENT_LIST_DIR}/camroom.rc DEPENDS camroom_icon)
set_target_properties(camroom PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/camroom)

# End to end: the stand-in host starts the relay, which talks to the stand-in SDK.
suite_add_test(camroom_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CamroomEndToEndTest.cpp
  LIBRARIES videorelay_relay wintest TIMEOUT 240)
target_include_directories(camroom_test PRIVATE ${SUITE_ROOT}/tools/videohost)
set_target_properties(camroom_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/camroom)
# videohost comes from tools/, configured later; the dependency resolves at generation.
add_dependencies(camroom_test camroom videohost)
